#include "ui/field_reader.h"

#include <climits>
#include <string>

#include "platform/console.h"
#include "platform/keys.h"
#include "platform/screen.h"
#include "ui/colours.h"
#include "ui/line_editor.h"

namespace rq {

namespace {

// Puts the cursor shape back the way the caller had it, however the
// reader ends.
struct CursorKeeper {
  CursorShape before = screen().cursorShape();
  CursorKeeper() { screen().setCursorShape(CursorShape::Normal); }
  ~CursorKeeper() { screen().setCursorShape(before); }
};

std::string trimRight(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

void drawField(int col, int row, const std::string& buf) {
  writeAt(col, row, buf, standardAttr());
}

bool endsEntry(int k) { return k == key::Enter || k == key::Esc; }

// Edits buf (as wide as the field) in place; returns the key that ended the
// entry (Enter or Esc).
int editLine(int col, int row, std::string& buf) {
  LineEditor editor;
  editor.mask.assign(buf.size(), kMaskAsTyped);
  editor.text = trimRight(buf);
  editor.blankFilled = true;
  editor.typingReplaces = true;
  int k = editField(editor, col, row, endsEntry);
  buf = editor.shown();
  return k;
}

std::string padded(const std::string& s, int width) {
  std::string out = s.substr(0, static_cast<size_t>(width));
  out.resize(static_cast<size_t>(width), ' ');
  return out;
}

// Whole number with an optional sign, blanks around it allowed.
bool parseWhole(const std::string& text, long& value) {
  size_t i = 0, n = text.size();
  while (i < n && text[i] == ' ') ++i;
  while (n > i && text[n - 1] == ' ') --n;
  if (i == n) return false;
  bool negative = false;
  if (text[i] == '-' || text[i] == '+') {
    negative = text[i] == '-';
    ++i;
  }
  if (i == n) return false;
  long v = 0;
  for (; i < n; ++i) {
    char c = text[i];
    if (c < '0' || c > '9') return false;
    if (v > (LONG_MAX - (c - '0')) / 10) return false;
    v = v * 10 + (c - '0');
  }
  value = negative ? -v : v;
  return true;
}

// The reader's error line: row 24, error colours, a tone, one key.
void numberError(const std::string& text) {
  tone(880, 150);
  message(centredColumn(text.size()), 24, text);
}

}  // namespace

TextResult readText(int col, int row, const std::string& prompt, int width,
                    const std::string& initial, Frame frame) {
  CursorKeeper cursor;
  if (width < 1) width = 1;
  const int fieldCol = col + static_cast<int>(prompt.size());
  if (frame != Frame::None)
    drawBox(col - 1, row - 1, fieldCol + width, row + 1, frame, standardAttr());
  writeAt(col, row, prompt, standardAttr());
  std::string buf = padded(initial, width);
  TextResult r;
  r.lastKey = editLine(fieldCol, row, buf);
  r.text = trimRight(buf);
  return r;
}

YesNoResult readYesNo(int col, int row, const std::string& prompt, bool offered) {
  CursorKeeper cursor;
  const int fieldCol = col + static_cast<int>(prompt.size());
  writeAt(col, row, prompt, standardAttr());
  YesNoResult r;
  r.yes = offered;
  for (;;) {
    writeAt(fieldCol, row, r.yes ? "Y" : "N", standardAttr());
    screen().setCursor(fieldCol, row);
    int k = readKey();
    int u = key::upper(k);
    if (u == 'Y' || u == 'N') {
      r.yes = u == 'Y';
      r.lastKey = u;
      writeAt(fieldCol, row, r.yes ? "Y" : "N", standardAttr());
      return r;
    }
    if (k == key::Enter || k == key::Esc) {
      r.lastKey = k;
      return r;
    }
  }
}

NumberResult readNumber(int col, int row, const std::string& prompt, int width, long min,
                        long max, long initial) {
  CursorKeeper cursor;
  if (width < 1) width = 1;
  const int fieldCol = col + static_cast<int>(prompt.size());
  writeAt(col, row, prompt, standardAttr());
  std::string shown = std::to_string(initial);
  for (;;) {
    std::string buf = padded(shown, width);
    int k = editLine(fieldCol, row, buf);
    if (k == key::Esc) {
      drawField(fieldCol, row, padded(std::to_string(initial), width));
      return NumberResult{initial, key::Esc};
    }
    shown = trimRight(buf);
    long v = 0;
    if (!parseWhole(buf, v)) {
      numberError("Invalid number - press any key to resume");
      continue;
    }
    if (v < min || v > max) {
      numberError("Error value must be in the range " + std::to_string(min) + " to " +
                  std::to_string(max) + " - press any key to resume");
      continue;
    }
    drawField(fieldCol, row, padded(std::to_string(v), width));
    return NumberResult{v, key::Enter};
  }
}

}  // namespace rq

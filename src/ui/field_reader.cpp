/*
 * Each reader draws its prompt, opens the field in the column right after it and holds a
 * CursorKeeper while it runs. The text and number readers pad the starting value to the field's
 * width and hand it to EditLine, which runs a LineEditor through EditField; the buffer that comes
 * back is then trimmed or parsed. ReadYesNo does without the editor and reads keys itself.
 * ReadNumber loops, reopening the field until a value parses and lies in range or Esc is pressed.
 */
#include "ui/field_reader.h"

#include <climits>
#include <string>

#include "platform/console/console.h"
#include "platform/console/keys.h"
#include "platform/console/screen.h"
#include "ui/colours.h"
#include "ui/line_editor.h"

namespace rq {

namespace {

// Puts the cursor shape back the way the caller had it, however the
// reader ends.
struct CursorKeeper {
  // The member initialiser runs before the constructor body, so the caller's shape is saved before
  // Normal replaces it.
  CursorShape before = TheScreen().cursorShape();
  CursorKeeper() { TheScreen().setCursorShape(CursorShape::Normal); }
  ~CursorKeeper() { TheScreen().setCursorShape(before); }
};

std::string TrimRight(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

void DrawField(int col, int row, const std::string& buf) {
  WriteAt(col, row, buf, StandardAttr());
}

bool EndsEntry(int k) { return k == key::Enter || k == key::Esc; }

// Edits buf (as wide as the field) in place, showing view columns of it
// (0: all); returns the key that ended the entry (Enter or Esc).
int EditLine(int col, int row, std::string& buf, int view = 0) {
  LineEditor editor;
  editor.mask.assign(buf.size(), kMaskAsTyped);
  // The padding has to go first: in insert mode the editor reports the field full once the text
  // reaches the width, so trailing blanks would leave no room to insert.
  editor.text = TrimRight(buf);
  editor.blankFilled = true;
  editor.typingReplaces = true;
  int k = EditField(editor, col, row, EndsEntry, view);
  buf = editor.shown();
  return k;
}

std::string Padded(const std::string& s, int width) {
  std::string out = s.substr(0, static_cast<size_t>(width));
  out.resize(static_cast<size_t>(width), ' ');
  return out;
}

// Whole number with an optional sign, blanks around it allowed.
bool ParseWhole(const std::string& text, long& value) {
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
    // Tests for overflow before multiplying. With a 32-bit long, 214748364 followed by 7 passes
    // and followed by 8 is refused, whatever the sign, so the lowest negative long cannot be
    // entered.
    if (v > (LONG_MAX - (c - '0')) / 10) return false;
    v = v * 10 + (c - '0');
  }
  value = negative ? -v : v;
  return true;
}

// The reader's error line: row 24, error colours, a tone, one key.
void NumberError(const std::string& text) {
  Tone(880, 150);
  Message(CentredColumn(text.size()), 24, text);
}

}  // namespace

TextResult ReadText(int col, int row, const std::string& prompt, int width,
                    const std::string& initial, Frame frame) {
  CursorKeeper cursor;
  if (width < 1) width = 1;
  const int fieldCol = col + static_cast<int>(prompt.size());
  // The box's right edge stands in the column just after the field: col 10, a prompt of 6 and
  // width 8 put the field in columns 16 to 23 and the box from 9 to 24.
  if (frame != Frame::None)
    DrawBox(col - 1, row - 1, fieldCol + width, row + 1, frame, StandardAttr());
  WriteAt(col, row, prompt, StandardAttr());
  std::string buf = Padded(initial, width);
  TextResult r;
  r.lastKey = EditLine(fieldCol, row, buf);
  r.text = TrimRight(buf);
  return r;
}

TextResult ReadLongText(int col, int row, const std::string& prompt, int view, int length,
                        const std::string& initial, Frame frame) {
  CursorKeeper cursor;
  if (view < 1) view = 1;
  if (length < view) length = view;
  const int fieldCol = col + static_cast<int>(prompt.size());
  if (frame != Frame::None)
    DrawBox(col - 1, row - 1, fieldCol + view, row + 1, frame, StandardAttr());
  WriteAt(col, row, prompt, StandardAttr());
  std::string buf = Padded(initial, length);
  TextResult r;
  r.lastKey = EditLine(fieldCol, row, buf, view);
  r.text = TrimRight(buf);
  return r;
}

YesNoResult ReadYesNo(int col, int row, const std::string& prompt, Offered offered) {
  CursorKeeper cursor;
  const int fieldCol = col + static_cast<int>(prompt.size());
  WriteAt(col, row, prompt, StandardAttr());
  YesNoResult r;
  r.yes = offered == Offered::Yes;
  for (;;) {
    WriteAt(fieldCol, row, r.yes ? "Y" : "N", StandardAttr());
    TheScreen().setCursor(fieldCol, row);
    int k = ReadKey();
    int u = key::Upper(k);
    if (u == 'Y' || u == 'N') {
      r.yes = u == 'Y';
      r.lastKey = u;
      WriteAt(fieldCol, row, r.yes ? "Y" : "N", StandardAttr());
      return r;
    }
    if (k == key::Enter || k == key::Esc) {
      r.lastKey = k;
      return r;
    }
  }
}

NumberResult ReadNumber(int col, int row, const std::string& prompt, int width, long min,
                        long max, long initial) {
  CursorKeeper cursor;
  if (width < 1) width = 1;
  const int fieldCol = col + static_cast<int>(prompt.size());
  WriteAt(col, row, prompt, StandardAttr());
  std::string shown = std::to_string(initial);
  for (;;) {
    std::string buf = Padded(shown, width);
    int k = EditLine(fieldCol, row, buf);
    if (k == key::Esc) {
      // The field may still show half-typed text, so the initial value is drawn over it before
      // being returned.
      DrawField(fieldCol, row, Padded(std::to_string(initial), width));
      return NumberResult{initial, key::Esc};
    }
    // Rejected text becomes the next round's starting value, so it can be corrected in place.
    shown = TrimRight(buf);
    long v = 0;
    if (!ParseWhole(buf, v)) {
      NumberError("Invalid number - press any key to resume");
      continue;
    }
    if (v < min || v > max) {
      NumberError("Error value must be in the range " + std::to_string(min) + " to " +
                  std::to_string(max) + " - press any key to resume");
      continue;
    }
    // Redraws the number in plain form: an accepted "+007" is left on screen as "7".
    DrawField(fieldCol, row, Padded(std::to_string(v), width));
    return NumberResult{v, key::Enter};
  }
}

}  // namespace rq

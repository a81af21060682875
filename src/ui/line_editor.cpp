#include "ui/line_editor.h"

#include "platform/console/console.h"
#include "platform/console/cp437.h"
#include "platform/console/keys.h"
#include "platform/console/screen.h"
#include "ui/colours.h"
#include "ui/draw.h"

namespace rq {

namespace {

bool NumericChar(int c) {
  return (c >= '0' && c <= '9') || c == '-' || c == '.' || c == 'E' || c == 'e';
}

// The byte a mask position stores for a typed byte, or -1 when it refuses it.
int Accepted(char maskChar, int byte) {
  if (maskChar == kMaskNumeric) return NumericChar(byte) ? byte : -1;
  if (maskChar == kMaskUpper) return Cp437Upper(static_cast<uint8_t>(byte));
  return byte;
}

// The keys a full field hands on: a digit, or what people write between
// the parts of a number.
bool HandedOn(int k) { return (k >= '0' && k <= '9') || k == '-' || k == '.' || k == ' '; }

void TrimRight(std::string& s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
}

}  // namespace

LineEditor::Outcome LineEditor::apply(int k) {
  if (k == key::Untypable) return Outcome::Untypable;
  const int n = static_cast<int>(text.size());
  const int byte = key::TypedByte(k);
  if (byte < 0) {
    // Any key that types nothing, even one the editor does not handle, ends the chance to replace
    // the whole value.
    typingReplaces = false;
    switch (k) {
      case key::Left:
        if (pos > 0) --pos;
        return Outcome::Edited;
      case key::Right:
        // Without blank filling the cursor stops just after the text: "abc" in a field of 5 allows
        // 0 to 3, with blank filling 0 to 4.
        if (pos < width() - 1 && (blankFilled || pos < n)) ++pos;
        return Outcome::Edited;
      case key::Home:
        pos = 0;
        return Outcome::Edited;
      case key::End:
        // In a full field this is just past the last character, so
        // Backspace takes that one.
        pos = n;
        return Outcome::Edited;
      case key::Ins:
        insert = !insert;
        return Outcome::Edited;
      case key::Backspace:
        if (pos > 0) {
          --pos;
          // Beyond the end of the text only the cursor moves back.
          if (pos < n) text.erase(static_cast<size_t>(pos), 1);
        }
        break;
      case key::Del:
        if (pos < n) text.erase(static_cast<size_t>(pos), 1);
        break;
      default:
        return Outcome::NotEditing;
    }
    if (blankFilled) TrimRight(text);
    return Outcome::Edited;
  }
  if (typingReplaces) {
    text.clear();
    typingReplaces = false;
  }
  if (pos >= width()) return Outcome::Full;
  const int c = Accepted(mask[static_cast<size_t>(pos)], byte);
  if (c < 0) return Outcome::Refused;
  if (insert && static_cast<int>(text.size()) >= width())
    return Outcome::Full;  // nothing falls off the end
  // Fills the gap left by trimmed blanks. After "ab" and a space the text is still "ab" with the
  // cursor at 3; typing "c" first widens it to "ab ", giving "ab c".
  if (static_cast<int>(text.size()) < pos) text.resize(static_cast<size_t>(pos), ' ');
  // Overstrike at the end of the text has no character to replace, so it inserts too.
  if (insert || pos == static_cast<int>(text.size()))
    text.insert(text.begin() + pos, static_cast<char>(c));
  else
    text[static_cast<size_t>(pos)] = static_cast<char>(c);
  ++pos;
  if (blankFilled) TrimRight(text);
  return Outcome::Edited;
}

std::string LineEditor::shown() const {
  std::string s = text;
  s.resize(mask.size(), ' ');
  return s;
}

// After the last position is filled, pos equals the width; in a field of 5 the cursor is then
// drawn at offset 4.
int LineEditor::cursorOffset() const {
  if (width() == 0) return 0;
  return pos < width() ? pos : width() - 1;
}

int EditField(LineEditor& editor, int col, int row, bool (*ends)(int key), int view) {
  const int columns = view > 0 && view < editor.width() ? view : editor.width();
  int first = 0;  // the field's first column shown
  for (;;) {
    const int cursor = editor.cursorOffset();
    if (cursor < first) first = cursor;
    if (cursor >= first + columns) first = cursor - columns + 1;
    WriteAt(col, row, editor.shown().substr(static_cast<size_t>(first), static_cast<size_t>(columns)),
            StandardAttr());
    TheScreen().setCursor(col + cursor - first, row);
    const int k = ReadKey();
    if (ends(k)) return k;
    // A character that cannot be typed, or one the field has no room for,
    // is never taken silently.
    if (editor.handsOnWhenFull && editor.pos >= editor.width() && HandedOn(k)) return k;
    const LineEditor::Outcome outcome = editor.apply(k);
    if (outcome == LineEditor::Outcome::Untypable || outcome == LineEditor::Outcome::Full) Tone(880, 150);
  }
}

}  // namespace rq

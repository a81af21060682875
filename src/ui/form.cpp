#include "ui/form.h"

#include <string>

#include "platform/console.h"
#include "platform/keys.h"
#include "platform/screen.h"
#include "ui/colours.h"
#include "ui/draw.h"

namespace rq {

namespace {

bool numericChar(int c) {
  return (c >= '0' && c <= '9') || c == '-' || c == '.' || c == 'E' || c == 'e';
}

// The character a mask position stores for a typed key, or 0 when the
// position refuses it.
char accepted(char maskChar, int k) {
  if (k < 32 || k > 126) return 0;
  if (maskChar == '#') return numericChar(k) ? static_cast<char>(k) : 0;
  if (maskChar == '!') return static_cast<char>(key::upper(k));
  return static_cast<char>(k);
}

void drawField(const FormField& f) {
  std::string shown = f.value;
  shown.resize(f.mask.size(), ' ');
  writeAt(f.col, f.row, shown, standardAttr());
}

}  // namespace

int runForm(std::vector<FormField>& fields, int startField) {
  if (fields.empty()) return key::Esc;
  const int count = static_cast<int>(fields.size());
  for (FormField& f : fields) {
    if (f.value.size() > f.mask.size()) f.value.resize(f.mask.size());
    drawField(f);
  }
  CursorShape before = screen().cursorShape();
  screen().setCursorShape(CursorShape::Normal);
  int current = (startField >= 0 && startField < count) ? startField : 0;
  int pos = 0;
  bool insert = false;
  auto moveTo = [&](int field) {
    current = (field % count + count) % count;
    pos = 0;
  };
  for (;;) {
    FormField& f = fields[static_cast<size_t>(current)];
    const int width = static_cast<int>(f.mask.size());
    std::string& v = f.value;
    drawField(f);
    screen().setCursor(f.col + (pos < width ? pos : (width > 0 ? width - 1 : 0)), f.row);
    int k = readKey();
    if (k == key::End || k == key::Esc) {
      screen().setCursorShape(before);
      return k;
    }
    switch (k) {
      case key::Up:
      case key::ShiftTab:
        moveTo(current - 1);
        continue;
      case key::Down:
      case key::Tab:
      case key::Enter:
        moveTo(current + 1);
        continue;
      case key::Left:
        if (pos > 0) --pos;
        continue;
      case key::Right:
        if (pos < static_cast<int>(v.size()) && pos < width - 1) ++pos;
        continue;
      case key::Home:
        pos = 0;
        continue;
      case key::Ins:
        insert = !insert;
        continue;
      case key::Backspace:
        if (pos > 0) {
          --pos;
          v.erase(static_cast<size_t>(pos), 1);
        }
        continue;
      case key::Del:
        if (pos < static_cast<int>(v.size())) v.erase(static_cast<size_t>(pos), 1);
        continue;
      default:
        break;
    }
    if (pos >= width) continue;
    char c = accepted(f.mask[static_cast<size_t>(pos)], k);
    if (c == 0) continue;
    if (insert) {
      if (static_cast<int>(v.size()) >= width) continue;  // nothing falls off the end
      v.insert(v.begin() + pos, c);
    } else if (pos < static_cast<int>(v.size())) {
      v[static_cast<size_t>(pos)] = c;
    } else {
      v.push_back(c);
    }
    ++pos;
  }
}

}  // namespace rq

#include "ui/list_picker.h"

#include <algorithm>

#include "platform/console/console.h"
#include "platform/console/keys.h"
#include "ui/colours.h"
#include "ui/draw.h"

namespace rq {

bool PickResult::chosen() const { return lastKey == key::Enter; }

char HotLetterOf(const std::string& item) {
  for (char c : item)
    if (c >= 'A' && c <= 'Z') return c;
  return 0;
}

namespace {

std::string DigitsOf(const std::string& text) {
  std::string digits;
  for (char c : text)
    if (c >= '0' && c <= '9') digits += c;
  return digits;
}

}  // namespace

int FirstItemWithDigits(const std::vector<std::string>& items, const std::string& typed) {
  const std::string wanted = DigitsOf(typed);
  if (wanted.empty()) return -1;
  for (size_t i = 0; i < items.size(); ++i)
    if (DigitsOf(items[i]).compare(0, wanted.size(), wanted) == 0) return static_cast<int>(i);
  return -1;
}

namespace {

// Scroll marks on the right-hand frame when items lie above or below.
constexpr uint8_t kMoreAbove = 30;
constexpr uint8_t kMoreBelow = 31;

struct ListGeometry {
  int col;    // first column of the items
  int row;    // first row of the items
  int width;  // widest item
  int rows;   // rows shown at once
};

ListGeometry GeometryOf(const std::vector<std::string>& items, const ListPickerLayout& layout) {
  ListGeometry g;
  g.width = 1;
  for (const auto& s : items) g.width = std::max(g.width, static_cast<int>(s.size()));
  g.width = std::min(g.width, kScreenCols - 2);
  g.rows = std::max(1, std::min(layout.visibleRows, static_cast<int>(items.size())));
  g.row = layout.firstRow;
  g.col = layout.col > 0 ? layout.col : CentredColumn(static_cast<size_t>(g.width));
  // The frame needs a column on either side.
  g.col = std::clamp(g.col, 2, kScreenCols - g.width);
  return g;
}

std::string CellText(const std::string& item, int width) {
  std::string s = item.substr(0, static_cast<size_t>(width));
  s.resize(static_cast<size_t>(width), ' ');
  return s;
}

void DrawList(const std::vector<std::string>& items, const ListGeometry& g, int top,
              int current) {
  Screen& s = TheScreen();
  for (int r = 0; r < g.rows; ++r) {
    int index = top + r;
    std::string text = index < static_cast<int>(items.size()) ? items[index] : "";
    uint8_t attr = index == current ? HelpAttr() : StandardAttr();
    s.write(g.col, g.row + r, CellText(text, g.width), attr);
  }
  int right = g.col + g.width;
  s.put(right, g.row, top > 0 ? kMoreAbove : 179, StandardAttr());
  bool below = top + g.rows < static_cast<int>(items.size());
  s.put(right, g.row + g.rows - 1, below ? kMoreBelow : 179, StandardAttr());
  Present();
}

// The next item after current, wrapping, whose hot letter is letter; current
// itself when no other item has it.
int LetterJump(const std::vector<std::string>& items, int current, char letter) {
  int n = static_cast<int>(items.size());
  for (int step = 1; step <= n; ++step) {
    int i = (current + step) % n;
    if (HotLetterOf(items[i]) == letter) return i;
  }
  return current;
}

}  // namespace

PickResult PickFromList(const std::vector<std::string>& items, const ListPickerLayout& layout,
                        int startItem) {
  ListGeometry g = GeometryOf(items, layout);
  DrawBox(g.col - 1, g.row - 1, g.col + g.width, g.row + g.rows, Frame::Single, StandardAttr());

  int n = static_cast<int>(items.size());
  if (n == 0) {
    // Nothing to pick from: the empty frame waits for Enter or Esc.
    for (;;) {
      int k = ReadKey();
      if (k == key::Enter || k == key::Esc) return PickResult{0, k};
    }
  }

  int current = std::clamp(startItem, 1, n) - 1;
  int top = std::clamp(current - g.rows + 1, 0, n - g.rows);
  top = std::min(top, current);
  std::string typed;  // the digits typed in a row, in a list of dates
  for (;;) {
    DrawList(items, g, top, current);
    int k = ReadKey();
    if (layout.dateJump && ((k >= '0' && k <= '9') || k == '/')) {
      typed += static_cast<char>(k);
      int found = FirstItemWithDigits(items, typed);
      // A digit that no date continues with starts a new date.
      if (found < 0 && k != '/') {
        typed = static_cast<char>(k);
        found = FirstItemWithDigits(items, typed);
      }
      if (found >= 0) current = found;
    } else {
      typed.clear();
    }
    if (layout.alsoEndsWith != 0 && k == layout.alsoEndsWith) return PickResult{current + 1, k};
    switch (k) {
      case key::Enter:
      case key::Esc:
        return PickResult{current + 1, k};
      case key::Up: current = std::max(0, current - 1); break;
      case key::Down: current = std::min(n - 1, current + 1); break;
      case key::PgUp: current = std::max(0, current - g.rows); break;
      case key::PgDn: current = std::min(n - 1, current + g.rows); break;
      case key::Home: current = 0; break;
      case key::End: current = n - 1; break;
      default: {
        int u = key::Upper(k);
        if (u >= 'A' && u <= 'Z') current = LetterJump(items, current, static_cast<char>(u));
        break;
      }
    }
    if (current < top) top = current;
    if (current >= top + g.rows) top = current - g.rows + 1;
  }
}

}  // namespace rq

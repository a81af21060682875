/*
 * Holds the screen as one flat array of cells, addressed by column and row from 1. Single cells
 * are written through put and rectangles through fill; both ignore what lies off the screen and
 * raise the generation when they write. clear compares that counter with its own record to skip
 * repeated work.
 */
#include "platform/console/screen.h"

#include <cstring>

namespace rq {

namespace {
bool Inside(int col, int row) {
  return col >= 1 && col <= kScreenCols && row >= 1 && row <= kScreenRows;
}
// Column 1, row 1 gives 0 and column 80, row 25 gives 24 * 80 + 79 = 1999, the last cell. There is
// no check here, so callers test or clip first.
int Index(int col, int row) { return (row - 1) * kScreenCols + (col - 1); }
}  // namespace

Screen::Screen() { cells_.fill(Cell{}); }

void Screen::put(int col, int row, uint8_t ch, uint8_t attr, uint8_t marks) {
  if (!Inside(col, row)) return;
  cells_[Index(col, row)] = Cell{ch, attr, marks};
  ++generation_;
}

void Screen::write(int col, int row, const std::string& text, uint8_t attr) {
  for (size_t i = 0; i < text.size(); ++i)
    put(col + static_cast<int>(i), row, static_cast<uint8_t>(text[i]), attr);
}

void Screen::fill(const Rect& r, uint8_t ch, uint8_t attr) {
  // Clipped once, then written row by row: a report clears the screen
  // several times for every class it counts.
  int c1 = r.col1 < 1 ? 1 : r.col1, c2 = r.col2 > kScreenCols ? kScreenCols : r.col2;
  int r1 = r.row1 < 1 ? 1 : r.row1, r2 = r.row2 > kScreenRows ? kScreenRows : r.row2;
  // A rectangle wholly off the screen comes out reversed, as columns 81 to 90 become 81 to 80;
  // nothing is written and the generation stays.
  if (c1 > c2 || r1 > r2) return;
  const Cell cell{ch, attr};
  const int width = c2 - c1 + 1;
  // One row is filled cell by cell, the others copied from it.
  Cell* first = &cells_[Index(c1, r1)];
  for (int n = 0; n < width; ++n) first[n] = cell;
  for (int row = r1 + 1; row <= r2; ++row)
    std::memcpy(&cells_[Index(c1, row)], first, sizeof(Cell) * static_cast<size_t>(width));
  ++generation_;
}

void Screen::clear(uint8_t attr) {
  if (generation_ == clearedAt_ && attr == clearedAttr_) return;
  fill(Rect{}, ' ', attr);
  // Taken after fill has raised the generation, so the next put or fill that writes makes the two
  // differ.
  clearedAt_ = generation_;
  clearedAttr_ = attr;
}

Cell Screen::at(int col, int row) const {
  if (!Inside(col, row)) return Cell{};
  return cells_[Index(col, row)];
}

SavedRect Screen::save(const Rect& r) const {
  SavedRect s{r, {}};
  // Positions off the screen are saved as default cells, which keeps restore's running index in
  // step with the rectangle.
  for (int row = r.row1; row <= r.row2; ++row)
    for (int col = r.col1; col <= r.col2; ++col) s.cells.push_back(at(col, row));
  return s;
}

void Screen::restore(const SavedRect& s) {
  size_t i = 0;
  for (int row = s.rect.row1; row <= s.rect.row2; ++row)
    for (int col = s.rect.col1; col <= s.rect.col2; ++col, ++i)
      if (i < s.cells.size()) put(col, row, s.cells[i].ch, s.cells[i].attr, s.cells[i].marks);
}

std::string Screen::rowText(int row) const {
  std::string out;
  for (int col = 1; col <= kScreenCols; ++col) out += static_cast<char>(at(col, row).ch);
  return out;
}

std::string Screen::text() const {
  std::string out;
  for (int row = 1; row <= kScreenRows; ++row) {
    out += rowText(row);
    if (row < kScreenRows) out += '\n';
  }
  return out;
}

}  // namespace rq

// The virtual 80 x 25 text screen: every cell is a code-page-437 character
// byte and a PC text attribute byte (foreground + 16 x background, bit 7 the
// blink / bright-background bit). Everything the program draws goes here;
// a backend puts it on a device.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace rq {

constexpr int kScreenCols = 80;
constexpr int kScreenRows = 25;

// Marks a cell may carry beside its attribute byte.
constexpr uint8_t kUnderline = 1;  // shown bold where the terminal cannot underline

struct Cell {
  uint8_t ch = ' ';
  uint8_t attr = 0x07;
  uint8_t marks = 0;
  bool operator==(const Cell&) const = default;
};

// Every cell of the screen, row by row.
using ScreenCells = std::array<Cell, kScreenCols * kScreenRows>;

// A rectangle in screen coordinates, columns and rows counted from 1,
// both corners inclusive.
struct Rect {
  int col1 = 1, row1 = 1, col2 = kScreenCols, row2 = kScreenRows;
};

// What lay under a rectangle, to be put back later.
struct SavedRect {
  Rect rect;
  std::vector<Cell> cells;
};

enum class CursorShape { Hidden, Normal };

class Screen {
 public:
  Screen();

  // All positions count from 1; cells outside the screen are ignored.
  void put(int col, int row, uint8_t ch, uint8_t attr, uint8_t marks = 0);
  void write(int col, int row, const std::string& text, uint8_t attr);
  void fill(const Rect& r, uint8_t ch, uint8_t attr);
  void clear(uint8_t attr);
  Cell at(int col, int row) const;
  const ScreenCells& cells() const { return cells_; }

  SavedRect save(const Rect& r) const;
  void restore(const SavedRect& saved);

  // One row as its 80 character bytes (no attributes).
  std::string rowText(int row) const;
  // The whole screen as 25 lines of 80 characters joined by '\n'.
  std::string text() const;

  void setCursor(int col, int row) { cursorCol_ = col; cursorRow_ = row; }
  int cursorCol() const { return cursorCol_; }
  int cursorRow() const { return cursorRow_; }
  void setCursorShape(CursorShape s) { cursorShape_ = s; }
  CursorShape cursorShape() const { return cursorShape_; }

  // Bumped by every change, so a backend can tell whether to repaint.
  uint64_t generation() const { return generation_; }

 private:
  ScreenCells cells_{};
  int cursorCol_ = 1, cursorRow_ = 1;
  CursorShape cursorShape_ = CursorShape::Normal;
  uint64_t generation_ = 0;
  // A clear over a screen untouched since the last clear in the same
  // colours changes nothing; reports clear several times per class.
  uint64_t clearedAt_ = UINT64_MAX;
  uint8_t clearedAttr_ = 0;
};

}  // namespace rq

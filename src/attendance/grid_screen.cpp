/*
 * Edits one student's month as a line of codes under downward dates. The key loop works on a text
 * copy of the stored codes and leaves the record alone. ApplyGridSave later puts that text into
 * the record, so a caller that skips it after Esc drops the input.
 */
#include "attendance/grid_screen.h"

#include "attendance/grid_keys.h"
#include "data/day_code_legends.h"
#include "data/day_codes.h"
#include "platform/console/console.h"
#include "platform/console/keys.h"
#include "ui/colours.h"
#include "ui/draw.h"

namespace rq {

namespace {

constexpr int kFirstGridCol = 41;  // grid day k stands at column 40 + k
constexpr int kDateRow = 7;
constexpr int kCodeRow = 12;
constexpr int kCaretRow = 13;

const char* const kHelp[] = {
    "Use the Arrow Keys to position ",   "the cursor.  Only DAILY attendance",
    "codes may be input or overwritten.", "Press the END key when finished or",
    "press ESC to exit without saving",   "your input.                     ",
};

std::string DateOfColumn(const SchoolCalendarTable& calendar, MonthRange range, int k) {
  return calendar[range.first + k - 1].dateText().substr(0, 5);
}

void DrawFixedParts(const StudentRecord& student) {
  ClearScreen();
  DrawBox(1, 14, 80, 25, Frame::Single, HelpAttr());
  int row = 15;
  for (const std::string& line : GridLegendLines()) WriteCentred(row++, line, HelpAttr());

  WriteCentredIn(41, 51, 5, PickListLine(student), StandardAttr());

  DrawBox(1, 1, 37, 12, Frame::Single, HelpAttr());
  row = 2;
  for (const char* line : kHelp) WriteAt(3, row++, line, HelpAttr());
}

void DrawGrid(const SchoolCalendarTable& calendar, MonthRange range, const std::string& grid,
              int cursor) {
  int n = range.days();
  for (int k = 1; k <= n; ++k)
    WriteDown(40 + k, kDateRow, DateOfColumn(calendar, range, k), StandardAttr());
  // The loop above has drawn the dates in the standard colour, which takes the highlight off the
  // day the cursor left.
  uint8_t highlight = MonochromeDisplay() ? HelpAttr() : ErrorAttr();
  WriteDown(40 + cursor, kDateRow, DateOfColumn(calendar, range, cursor), highlight);

  // Cleared up to column 70, the widest grid of 30 days, so no caret is
  // left behind on the last day.
  WriteAt(kFirstGridCol, kCaretRow, std::string(30, ' '), StandardAttr());
  WriteAt(40 + cursor, kCaretRow, "^", StandardAttr());
  WriteAt(kFirstGridCol, kCodeRow, grid, StandardAttr());
}

}  // namespace

std::string GridTextOf(const StudentRecord& student, MonthRange range) {
  std::string grid;
  // Both ends count: a range from 20 to 41 gives 22 codes, with the code of day 20 first.
  for (int i = range.first; i <= range.last; ++i) grid.push_back(student.dayCode(i));
  return grid;
}

int RunGrid(const StudentRecord& student, const SchoolCalendarTable& calendar, MonthRange range,
            std::string& grid) {
  // What the caller passed in grid is replaced here, so an earlier edit cannot be resumed through
  // it.
  grid = GridTextOf(student, range);
  int n = range.days();
  int cursor = 1;
  TypedDay typed;
  DrawFixedParts(student);
  for (;;) {
    DrawGrid(calendar, range, grid, cursor);
    int k = key::Upper(ReadKey());
    if (k == key::End || k == key::Esc) return k;
    if (IsDigitKey(k)) {
      // A result of 0 means there is no day to go to yet, or none that late, and the cursor stays.
      if (int day = typed.type(k, calendar, range)) cursor = day;
      continue;
    }
    // A key other than a digit ends the number being typed, so the next digit starts a new one.
    typed.clear();
    if (k == key::Left || k == key::Backspace) {
      if (cursor > 1) --cursor;
    } else if (k == key::Right) {
      if (cursor < n) ++cursor;
    } else if (k == key::Home) {
      cursor = 1;
    } else {
      // Moves the cursor on by itself where the entry rule says so, and does nothing for a key
      // that is no code, so the result is not needed.
      TypeGridCode(k, grid, cursor);
    }
  }
}

// The save rule weighs the shown code against the stored one, so the student must still hold the
// codes from before the edit. The grid needs a character for each day of the range: with first at
// 20, k = 3 takes grid[2] and sets day 22.
void ApplyGridSave(StudentRecord& student, MonthRange range, const std::string& grid) {
  for (int k = 1; k <= range.days(); ++k) {
    int day = range.first + k - 1;
    student.setDayCode(day, GridSaveRule(grid[static_cast<size_t>(k - 1)], student.dayCode(day)));
  }
}

}  // namespace rq

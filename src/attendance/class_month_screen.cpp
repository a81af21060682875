/*
 * Shows a class's month as a grid and changes its codes in place until End or Esc. The key loop
 * redraws rows, cursor and status from ClassMonth before it reads a key, then changes that state
 * and brings the cursor's row back into view for the next pass. Codes go straight into month.grids
 * while the roster is only read. Storing them, or dropping them after Esc, is left to the caller,
 * who gets the closing key.
 */
#include "attendance/class_month_screen.h"

#include <algorithm>

#include "attendance/grid_keys.h"
#include "platform/console/console.h"
#include "platform/console/keys.h"
#include "ui/colours.h"
#include "ui/draw.h"

namespace rq {

namespace {

constexpr int kTitleRow = 1;
constexpr int kDateRow = 3;  // "MM/DD" downwards on rows 3 to 7
constexpr int kFirstRow = 8;
constexpr int kStatusRow = 22;
constexpr int kNameCol = 2;
// Names fill columns 2 to 37, which leaves column 39 free for the scroll marks before the days
// begin at 41.
constexpr size_t kNameWidth = 36;
constexpr int kMarkCol = 39;  // the scroll marks
// Grid day k stands at column 40 + k, as in the one-student grid.
constexpr int kFirstDayCol = 41;
// Ctrl-A and Ctrl-E: the first and the last day of the row, as a line
// editor's keys go; End already saves, as everywhere in the program.
constexpr int kCtrlA = 1;
constexpr int kCtrlE = 5;

const char* const kHelpLines[] = {
    "' ' Normal  F Full  A AM  P PM  T Tardy  X Tardy+PM  I J Home Bound  B Q Half",
    "Arrows move   Home or Ctrl-A first day   Ctrl-E last day   PgUp PgDn   1-31 day",
    "ENTER next student   END saves the whole class   ESC leaves without saving",
};

uint8_t CursorAttr() { return MonochromeDisplay() ? HelpAttr() : ErrorAttr(); }

std::string Cut(const std::string& s, size_t width) {
  std::string t = s.substr(0, width);
  t.resize(width, ' ');
  return t;
}

std::string DateOf(const SchoolCalendarTable& calendar, MonthRange range, int k) {
  // Grid days count from 1, so day 1 is the calendar entry range.first itself.
  return calendar[range.first + k - 1].dateText();
}

void DrawFixedParts(const std::string& title) {
  ClearScreen();
  WriteAt(1, kTitleRow, std::string(kScreenCols, ' '), HelpAttr());
  WriteCentred(kTitleRow, title, HelpAttr());
  WriteAt(kNameCol, kDateRow + 4, "Student", StandardAttr());
  for (int r = 23; r <= 25; ++r) WriteAt(1, r, std::string(kScreenCols, ' '), HelpAttr());
  int row = 23;
  for (const char* line : kHelpLines) WriteCentred(row++, line, HelpAttr());
}

void DrawMonth(const ClassMonth& month, const ClassRosterTable& roster, const SchoolCalendarTable& calendar,
               MonthRange range) {
  const int days = range.days();
  for (int k = 1; k <= days; ++k)
    WriteDown(40 + k, kDateRow, DateOf(calendar, range, k).substr(0, 5), k == month.day ? CursorAttr() : StandardAttr());

  const int rows = static_cast<int>(month.slots.size());
  for (int r = 0; r < kClassMonthRows; ++r) {
    const int i = month.top + r;
    const int screenRow = kFirstRow + r;
    // Names and codes are blanked before the test for a student, so a screen with fewer students
    // than rows keeps nothing of the page shown before.
    WriteAt(kNameCol, screenRow, std::string(kNameWidth, ' '), StandardAttr());
    WriteAt(kFirstDayCol, screenRow, std::string(30, ' '), StandardAttr());
    if (i >= rows) continue;
    const std::string name = Cut(PickListLine(roster[month.slots[static_cast<size_t>(i)]]), kNameWidth);
    WriteAt(kNameCol, screenRow, name, i == month.row ? HelpAttr() : StandardAttr());
    WriteAt(kFirstDayCol, screenRow, month.grids[static_cast<size_t>(i)], StandardAttr());
  }
  const int cursorRow = kFirstRow + month.row - month.top;
  const int cursorCol = 40 + month.day;
  // Needs at least one row and one day: with either missing, this would index past the end.
  const char code = month.grids[static_cast<size_t>(month.row)][static_cast<size_t>(month.day - 1)];
  WriteAt(cursorCol, cursorRow, std::string(1, code), CursorAttr());
  TheScreen().setCursor(cursorCol, cursorRow);

  // The upper mark tells of rows hidden above, the lower one of rows hidden below. With 20
  // students and top at 0, 14 is less than 20 and the lower mark shows; with top at 6 it is blank
  // again.
  TheScreen().put(kMarkCol, kFirstRow, month.top > 0 ? 24 : ' ', StandardAttr());
  TheScreen().put(kMarkCol, kFirstRow + kClassMonthRows - 1, month.top + kClassMonthRows < rows ? 25 : ' ',
                  StandardAttr());

  const int last = std::min(rows, month.top + kClassMonthRows);
  std::string status = "Students " + std::to_string(month.top + 1) + " to " + std::to_string(last) + " of " +
                       std::to_string(rows);
  WriteAt(kNameCol, kStatusRow, Cut(status, kNameWidth), StandardAttr());
  WriteAt(kFirstDayCol, kStatusRow, Cut(DateOf(calendar, range, month.day), 30), StandardAttr());
}

// Keeps the cursor's row among the rows shown.
void ShowCursorRow(ClassMonth& month) {
  if (month.row < month.top) month.top = month.row;
  if (month.row >= month.top + kClassMonthRows) month.top = month.row - kClassMonthRows + 1;
}

// Moves cursor and view by a full screen, each held to its own limits. With 30 students, row 20
// and top 14, Page Down gives row 29 (34 cut back) and top 16 (28 cut back to lastTop), so the
// last screen stays full.
void Page(ClassMonth& month, int direction) {
  const int rows = static_cast<int>(month.slots.size());
  const int lastTop = std::max(0, rows - kClassMonthRows);
  // The upper limit is rows - 1, so an empty class would give clamp a range turned upside down.
  month.row = std::clamp(month.row + direction * kClassMonthRows, 0, rows - 1);
  month.top = std::clamp(month.top + direction * kClassMonthRows, 0, lastTop);
  ShowCursorRow(month);
}

}  // namespace

int RunClassMonth(ClassMonth& month, const ClassRosterTable& roster, const SchoolCalendarTable& calendar,
                  MonthRange range, const std::string& title) {
  const int days = range.days();
  const int rows = static_cast<int>(month.slots.size());
  CursorShape before = TheScreen().cursorShape();
  TheScreen().setCursorShape(CursorShape::Normal);
  TypedDay typed;
  // The day the codes typed on this row began at: Enter goes back to it on
  // the next row, as a typewriter's return does.
  int runStart = 0;
  DrawFixedParts(title);
  for (;;) {
    DrawMonth(month, roster, calendar, range);
    const int k = key::Upper(ReadKey());
    if (k == key::End || k == key::Esc) {
      TheScreen().setCursorShape(before);
      return k;
    }
    // Digits are taken before typed is cleared, so "1" then "5" reaches day 15. Another key in
    // between ends the number, and the "5" then stands for day 5.
    if (IsDigitKey(k)) {
      if (int day = typed.type(k, calendar, range)) month.day = day;
      continue;
    }
    typed.clear();
    if (k == key::Enter) {
      // On the last student the row stays put, but the day still goes back to the start of the
      // run. Codes begun on day 4 and typed through day 6 bring Enter to day 4 of the next row.
      month.row = std::min(rows - 1, month.row + 1);
      if (runStart) month.day = runStart;
      runStart = 0;
      ShowCursorRow(month);
      continue;
    }
    // Noted before the switch because TypeGridCode may move month.day on, and a run must start at
    // the day its first code was typed on.
    const int dayBefore = month.day;
    bool typedCode = false;
    switch (k) {
      case key::Left: case key::Backspace: month.day = std::max(1, month.day - 1); break;
      case key::Right: month.day = std::min(days, month.day + 1); break;
      case key::Home: case kCtrlA: month.day = 1; break;
      case kCtrlE: month.day = days; break;
      case key::Up: month.row = std::max(0, month.row - 1); break;
      case key::Down: month.row = std::min(rows - 1, month.row + 1); break;
      case key::PgUp: Page(month, -1); break;
      case key::PgDn: Page(month, 1); break;
      default: typedCode = TypeGridCode(k, month.grids[static_cast<size_t>(month.row)], month.day); break;
    }
    // A key that typed no code ends the run, whether it moved the cursor or did nothing. Days
    // start at 1, so 0 is free to mean that no run is open.
    if (!typedCode)
      runStart = 0;
    else if (runStart == 0)
      runStart = dayBefore;
    ShowCursorRow(month);
  }
}

}  // namespace rq

#include "attendance/grid_keys.h"

#include <cstdlib>

#include "data/day_codes.h"
#include "platform/console/console.h"
#include "ui/draw.h"

namespace rq {

bool TypeGridCode(int k, std::string& grid, int& cursor) {
  if (!IsGridCodeKey(k)) return false;
  char& shown = grid[static_cast<size_t>(cursor - 1)];
  const GridEntry e = GridEntryRule(k, shown);
  if (e.tone) Tone(kWarningToneHz, kWarningToneMs);
  if (e.transferWarning) Message(40, 10, kTransferWarning);
  shown = e.shown;
  if (e.moveOn && cursor < static_cast<int>(grid.size())) ++cursor;
  return true;
}

bool IsDigitKey(int k) { return k >= '0' && k <= '9'; }

namespace {

// The day of the month of an entry's "MM/DD/YY", 0 when it has none.
int DayOfMonth(const CalendarEntry& e) {
  const std::string date = e.dateText();
  if (date.size() < 5) return 0;
  return std::atoi(date.substr(3, 2).c_str());
}

}  // namespace

int TypedDay::type(int digitKey, const SchoolCalendarTable& calendar, MonthRange range) {
  digits.push_back(static_cast<char>(digitKey));
  // No month has a day 32 or a three-digit day.
  if (digits.size() > 2 || std::atoi(digits.c_str()) > 31) digits = std::string(1, static_cast<char>(digitKey));
  const int wanted = std::atoi(digits.c_str());
  if (wanted == 0) return 0;  // "0" waits for the day's second digit
  for (int k = 1; k <= range.days(); ++k)
    if (DayOfMonth(calendar[range.first + k - 1]) >= wanted) return k;
  return 0;
}

}  // namespace rq

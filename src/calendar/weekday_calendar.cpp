/*
 * Steps a day number forward from the start and moves to the next entry only on Monday to Friday,
 * leaving no gaps.
 */
#include "calendar/weekday_calendar.h"

namespace rq {

SchoolCalendarTable WeekdaysFrom(DayNumber start) {
  SchoolCalendarTable table{};
  int s = 1;
  for (DayNumber d = start; s < kCalendarEntries; ++d) {
    const int wd = WeekdayOf(d);
    if (wd < 1 || wd > 5) continue;
    table[s].date.set(DateTextOf(d));
    table[s].setCode(' ');
    ++s;
  }
  return table;
}

}  // namespace rq

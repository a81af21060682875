/*
 * Turns a month number, or 0 for the year to date, into a range of calendar entries.
 */
#include "calendar/counted_span.h"

#include "data/month_names.h"

namespace rq {

MonthRange CountedSpan(const SchoolCalendarTable& calendar, int month, DayNumber today) {
  if (month != 0) return MonthRangeOf(calendar, MonthText(month));
  MonthRange span;
  // Undated entries are passed over without ending the scan.
  for (int i = 1; i <= kLastListedDay; ++i)
    if (calendar[i].date.length > 0 && DayNumberOfText(calendar[i].dateText()) <= today)
      span = {1, i};
  return span;
}

}  // namespace rq

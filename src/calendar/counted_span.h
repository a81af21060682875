// The entries of a class calendar that a student's figures are counted
// over: one month's, or the year to date.
#pragma once
#include "calendar/dates.h"
#include "data/calendar_file.h"

namespace rq {

// With month (1 to 12) that month's entries, otherwise from entry 1 to the
// last dated one on or before today (the year to date).
MonthRange CountedSpan(const SchoolCalendarTable& calendar, int month, DayNumber today);

}  // namespace rq

// A master calendar's first state: the weekdays from a start date.
#pragma once
#include "calendar/dates.h"
#include "data/calendar_file.h"

namespace rq {

// Entries 1 to 254 hold the 254 weekdays from start on (start itself when
// it is a weekday), each a valid school day (code space); entry 255 and
// every byte nobody fills stay zero.
SchoolCalendarTable WeekdaysFrom(DayNumber start);

}  // namespace rq

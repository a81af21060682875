// The month's range in class calendars read one after another, as a
// report's reader takes them: most classes of a school carry the same
// calendar bytes, so a calendar equal to the last one is not decoded again.
#pragma once
#include <optional>
#include <string>

#include "data/calendar_file.h"

namespace rq {

class CalendarMonths {
 public:
  // The month's range (monthText "01" to "12") in the calendar of these
  // bytes, as MonthRangeOf gives it for the decoded table; nothing when
  // DecodeCalendar does not read them whole (Read).
  std::optional<MonthRange> rangeOf(const std::string& calendarBytes, const std::string& monthText);

 private:
  bool haveLast_ = false;
  std::string lastBytes_, lastMonth_;
  MonthRange lastRange_;
  SchoolCalendarTable table_;
};

}  // namespace rq

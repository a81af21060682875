#include "reports/calendar_months.h"

namespace rq {

std::optional<MonthRange> CalendarMonths::rangeOf(const std::string& calendarBytes,
                                                  const std::string& monthText) {
  if (haveLast_ && calendarBytes == lastBytes_ && monthText == lastMonth_) return lastRange_;
  // Bytes that are not a whole calendar are not kept: the next calendar is
  // compared with the last whole one.
  if (DecodeCalendar(calendarBytes, table_).result != LoadResult::Read) return std::nullopt;
  lastRange_ = MonthRangeOf(table_, monthText);
  lastBytes_.assign(calendarBytes);
  lastMonth_.assign(monthText);
  haveLast_ = true;
  return lastRange_;
}

}  // namespace rq

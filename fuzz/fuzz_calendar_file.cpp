// Any bytes as a calendar: decode, then walk it as the procedures do (month
// ranges, dates read back into day numbers and weekdays).
#include <cstddef>
#include <cstdint>
#include <string>

#include "calendar/dates.h"
#include "data/calendar_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  rq::SchoolCalendarTable table;
  const rq::FileLoad load = rq::DecodeCalendar(bytes, table);
  if (load.records > rq::kCalendarEntries) __builtin_trap();
  int64_t sum = 0;
  static const char* months[] = {"01", "02", "03", "04", "05", "06",
                                 "07", "08", "09", "10", "11", "12"};
  for (const char* m : months) {
    rq::MonthRange r = rq::MonthRangeOf(table, m);
    if (r.first < 0 || r.last < r.first || r.last > 254) __builtin_trap();
    sum += r.days();
  }
  for (int i = 1; i <= rq::kCalendarEntries; ++i) {
    rq::DayNumber n = rq::DayNumberOfText(table[i].dateText());
    sum += rq::WeekdayOf(n) + table[i].codeChar();
    if (rq::DateTextOf(n).size() != 8) __builtin_trap();
  }
  if (rq::EncodeCalendar(table).size() != 255 * rq::CalendarEntry::kSize) __builtin_trap();
  volatile int64_t keep = sum;
  (void)keep;
  return 0;
}

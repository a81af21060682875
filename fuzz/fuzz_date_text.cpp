// Any 8 bytes (or fewer) as a date text: always some day number, and a
// day number always gives an 8-character date text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "calendar/dates.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 8) size = 8;
  std::string text(reinterpret_cast<const char*>(data), size);
  rq::DayNumber n = rq::DayNumberOfText(text);
  int w = rq::WeekdayOf(n);
  if (w < 0 || w > 6) __builtin_trap();
  std::string back = rq::DateTextOf(n);
  if (back.size() != 8 || back[2] != '/' || back[5] != '/') __builtin_trap();
  // Inside the two-digit-year window (1978 to 2077) the text the program
  // writes reads back as the same day.
  static const rq::DayNumber lo = rq::DayNumberOfDate(1978, 1, 1);
  static const rq::DayNumber hi = rq::DayNumberOfDate(2077, 12, 31);
  if (n >= lo && n <= hi && rq::DayNumberOfText(back) != n) __builtin_trap();
  return 0;
}

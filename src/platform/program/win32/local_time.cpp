/*
 * Fills in local time from the C library when TZ has a form WindowsReadsTimeZone accepts,
 * otherwise from the zone set in Windows, falling back to UTC when that conversion fails.
 */
#include "platform/program/local_time.h"

#include <windows.h>

#include <cstdlib>
#include <ctime>

namespace rq {

namespace {

int DayOfYear(int year, int month, int day) {
  static const int kBefore[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  // Counted from 0, as tm_yday is: 1 March 2024 gives 59 + 1 - 1 + 1 = 60.
  return kBefore[month - 1] + day - 1 + (leap && month > 2 ? 1 : 0);
}

}  // namespace

void LocalTimeOf(std::time_t when, std::tm& local) {
  const char* tz = std::getenv("TZ");
  if (tz && *tz && WindowsReadsTimeZone(tz)) {
    _tzset();  // TZ as it is now, not as the library first read it
    localtime_s(&local, &when);
    return;
  }
  // The zone set in Windows, whatever else TZ says.
  ULARGE_INTEGER ticks{};
  // FILETIME counts 100-nanosecond ticks from 1601, so the seconds between 1601 and 1970 go on
  // first.
  ticks.QuadPart = (static_cast<ULONGLONG>(when) + 11644473600ULL) * 10000000ULL;
  const FILETIME file{ticks.LowPart, ticks.HighPart};
  SYSTEMTIME utc{}, at{};
  if (!FileTimeToSystemTime(&file, &utc) || !SystemTimeToTzSpecificLocalTime(nullptr, &utc, &at)) {
    gmtime_s(&local, &when);
    return;
  }
  local = std::tm{};
  local.tm_year = at.wYear - 1900;
  local.tm_mon = at.wMonth - 1;
  local.tm_mday = at.wDay;
  local.tm_hour = at.wHour;
  local.tm_min = at.wMinute;
  local.tm_sec = at.wSecond;
  local.tm_wday = at.wDayOfWeek;
  local.tm_yday = DayOfYear(at.wYear, at.wMonth, at.wDay);
  // Negative means unknown: the Windows conversion does not report whether summer time applied.
  local.tm_isdst = -1;
}

}  // namespace rq

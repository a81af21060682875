// The local time's zone: which TZ values Windows' C library reads, and on
// Windows that a zone named the other systems' way leaves the zone set in
// Windows in force.
#include "platform/program/local_time.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "support/test_support.h"

namespace rq {
namespace {

TEST(LocalTime, TheTimeZoneFormsWindowsReads) {
  for (const char* tz : {"CST6CDT", "EST5", "PST+8PDT", "GMT0", "IST-5:30", "ABC-1:02:03XYZ", "NZST-12NZDT"})
    EXPECT_TRUE(WindowsReadsTimeZone(tz)) << tz;
  for (const char* tz : {"America/Chicago", "Europe/Paris", "UTC", "CST", "C6", "EST5E", ":America/New_York",
                         "EST123", ""})
    EXPECT_FALSE(WindowsReadsTimeZone(tz)) << tz;
}

// The same moment: a TZ in the C library's form moves it; on Windows one
// in another system's form is passed over, so the time is that of the
// zone Windows is set to, as with no TZ at all.
TEST(LocalTime, AZoneWindowsCannotReadLeavesItsOwnZone) {
  const test::SavedEnvironment saved;
  const std::time_t when = 1767225600;  // 2026-01-01 00:00 UTC
  ::setenv("TZ", "EST5", 1);
  std::tm est{};
  LocalTimeOf(when, est);
  EXPECT_EQ(est.tm_year, 125);
  EXPECT_EQ(est.tm_hour, 19);
#ifdef _WIN32
  ::unsetenv("TZ");
  std::tm system{};
  LocalTimeOf(when, system);
  ::setenv("TZ", "America/Chicago", 1);
  std::tm named{};
  LocalTimeOf(when, named);
  EXPECT_EQ(named.tm_hour, system.tm_hour);
  EXPECT_EQ(named.tm_mday, system.tm_mday);
  EXPECT_EQ(named.tm_yday, system.tm_yday);
#endif
}

}  // namespace
}  // namespace rq

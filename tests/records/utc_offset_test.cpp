#include "records/utc_offset.h"

#include <gtest/gtest.h>

namespace rq {
namespace {

std::tm At(int year, int yday, int hour, int minute) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_yday = yday;
  t.tm_hour = hour;
  t.tm_min = minute;
  return t;
}

TEST(UtcOffsetText, SignedHoursAndMinutesAcrossDaysAndYears) {
  struct Case {
    std::tm local, utc;
    const char* offset;
  } cases[] = {
      {At(2026, 100, 12, 0), At(2026, 100, 12, 0), "+00:00"},
      {At(2026, 100, 13, 0), At(2026, 100, 12, 0), "+01:00"},
      {At(2026, 100, 7, 0), At(2026, 100, 12, 0), "-05:00"},
      {At(2026, 100, 17, 45), At(2026, 100, 12, 0), "+05:45"},   // Nepal
      {At(2026, 100, 8, 30), At(2026, 100, 12, 0), "-03:30"},    // Newfoundland
      {At(2026, 101, 1, 0), At(2026, 100, 23, 0), "+02:00"},     // local past midnight
      {At(2026, 100, 20, 0), At(2026, 101, 1, 0), "-05:00"},     // UTC past midnight
      {At(2027, 0, 0, 30), At(2026, 364, 23, 30), "+01:00"},     // New Year, local first
      {At(2026, 364, 19, 0), At(2027, 0, 0, 0), "-05:00"},       // New Year, UTC first
      {At(2024, 365, 19, 0), At(2025, 0, 0, 0), "-05:00"},       // a leap year's last day
  };
  for (const Case& c : cases) EXPECT_EQ(UtcOffsetText(c.local, c.utc), c.offset) << c.offset;
}

}  // namespace
}  // namespace rq

/*
 * Checks the conversions between calendar dates, day numbers, weekdays and date texts, with day 0
 * at 1 January 1900. One test walks 1900 to 2100 against std::chrono, using TextOf as a reference
 * text built without the functions under test. The others pin fixed days, days past a month's end,
 * the century given to two-digit years, and unreadable text.
 */
#include "calendar/dates.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>

namespace rq {
namespace {

using namespace std::chrono;

std::string TextOf(const year_month_day& ymd) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02u/%02u/%02d", static_cast<unsigned>(ymd.month()),
                static_cast<unsigned>(ymd.day()), static_cast<int>(ymd.year()) % 100);
  return buf;
}

// Every day of 1900 to 2100 against the standard library's own count.
TEST(Dates, EveryDayAgreesWithAnIndependentCount) {
  const sys_days epoch = year{1900} / January / 1;
  const sys_days last = year{2100} / December / 31;
  for (sys_days d = epoch; d <= last; d += days{1}) {
    const year_month_day ymd{d};
    const int y = static_cast<int>(ymd.year());
    const int m = static_cast<int>(static_cast<unsigned>(ymd.month()));
    const int dd = static_cast<int>(static_cast<unsigned>(ymd.day()));
    const DayNumber expected = static_cast<DayNumber>((d - epoch).count());

    ASSERT_EQ(DayNumberOfDate(y, m, dd), expected) << TextOf(ymd) << " year " << y;
    // c_encoding counts from Sunday as 0, so WeekdayOf has to give 1 for Monday and 6 for
    // Saturday.
    ASSERT_EQ(WeekdayOf(expected), static_cast<int>(weekday{d}.c_encoding())) << TextOf(ymd);
    const std::string text = DateTextOf(expected);
    ASSERT_EQ(text, TextOf(ymd));
    char iso[16];
    std::snprintf(iso, sizeof iso, "%04d-%02d-%02d", y, m, dd);
    ASSERT_EQ(IsoDateOf(expected), iso);
    // The text drops the century: 01/01/00 is written for 1900, 2000 and 2100 alike, so only this
    // hundred-year window can read back to the same day.
    if (y >= 1978 && y <= 2077) {
      ASSERT_EQ(DayNumberOfText(text), expected) << text;
    }
  }
}

TEST(Dates, FixedPoints) {
  EXPECT_EQ(DayNumberOfDate(1900, 1, 1), 0);
  // 1900 had no 29 February, so 58 (31 + 27) is followed directly by 1 March.
  EXPECT_EQ(DayNumberOfDate(1900, 2, 28), 58);
  EXPECT_EQ(DayNumberOfDate(1900, 3, 1), 59);
  EXPECT_EQ(WeekdayOf(0), 1);  // 1 January 1900 was a Monday
  EXPECT_EQ(DateTextOf(DayNumberOfDate(1993, 9, 1)), "09/01/93");
  EXPECT_EQ(DateTextOf(DayNumberOfDate(2000, 1, 3)), "01/03/00");
}

// 30 February lies two days past the 28th in 1993, giving 2 March, but one past the 29th in 1996,
// giving 1 March.
TEST(Dates, DayBeyondTheMonthCountsOn) {
  struct Case { int y, m, d; const char* text; } cases[] = {
      {1993, 9, 31, "10/01/93"},
      {1993, 2, 30, "03/02/93"},
      {1996, 2, 30, "03/01/96"},  // leap year
      {1993, 12, 31, "12/31/93"},
      {1999, 12, 31, "12/31/99"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DateTextOf(DayNumberOfDate(c.y, c.m, c.d)), c.text) << c.y << "-" << c.m << "-" << c.d;
}

TEST(Dates, TwoDigitYearsStandFor1978To2077) {
  struct Case { const char* text; int year; } cases[] = {
      {"01/01/80", 1980}, {"01/01/77", 2077}, {"01/01/78", 1978}, {"12/31/99", 1999},
      {"01/03/00", 2000},
  };
  for (const Case& c : cases) {
    const DayNumber n = DayNumberOfText(c.text);
    // atoi stops at the slash, so 12/31/99 yields month 12, and day 31 from offset 3.
    EXPECT_EQ(n, DayNumberOfDate(c.year, std::atoi(c.text), std::atoi(c.text + 3))) << c.text;
    EXPECT_EQ(YearOfDateText(c.text), c.year) << c.text;
  }
  // 2100 reads back a hundred years early.
  EXPECT_EQ(DayNumberOfText(DateTextOf(DayNumberOfDate(2100, 3, 1))), DayNumberOfDate(2000, 3, 1));
}

TEST(Dates, DamagedTextGivesADayWithoutCrashing) {
  // No particular day is expected here, only a weekday that is not negative and a text of full
  // length.
  for (const char* text : {"", "xx/yy/zz", "1", "13/40/93"}) {
    const DayNumber n = DayNumberOfText(text);
    EXPECT_GE(WeekdayOf(n), 0);
    EXPECT_EQ(DateTextOf(n).size(), 8u);
  }
}

}  // namespace
}  // namespace rq

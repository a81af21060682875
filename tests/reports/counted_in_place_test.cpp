// The readers' count of a class: its records counted where they lie in the
// file's bytes and its calendar decoded only when it differs from the last
// one, against the decoded roster and calendar counted as every other
// count does.
#include <gtest/gtest.h>

#include "reports/calendar_months.h"
#include "reports/class_count.h"
#include "reports/report_fixtures.h"

namespace rq {
namespace {

using test::Pupil;

void ExpectSameTotals(const TallyTotals& inPlace, const TallyTotals& decoded) {
  EXPECT_EQ(inPlace.males, decoded.males);
  EXPECT_EQ(inPlace.females, decoded.females);
  EXPECT_EQ(inPlace.enrolled, decoded.enrolled);
  EXPECT_EQ(inPlace.absent, decoded.absent);
  EXPECT_EQ(inPlace.tardies, decoded.tardies);
  EXPECT_EQ(inPlace.transfers, decoded.transfers);
}

// A class of odd records: names that are and are not listed, every kind of
// attendance code, transfers both ways, and length bytes that disagree
// with the characters after them.
std::string OddClassBytes() {
  const std::vector<Pupil> pupils = {
      {"ADAMS", "AL", "M", "N", "  AF TXDBQJ  IJ"},
      {"", "BLANK", "F", "N", "FFFFFFFFFFFF"},            // no last name: not listed
      {"@BC", "AT", "M", "N", "FFFFFFFFFFFF"},            // "@" is not above code 64
      {"abc", "LOWER", "F", "N", " A F T X "},
      {"TRAN", "TT", "F", "T", "RRRR  FFF  UU"},          // counted in no head count
      {"NOCODE", "E", "M", "", "F  A  T  X"},             // an empty code counts as N
      {"WALKER", "W", "F", "W", "AAAAFFFF"},              // on the list, no days
      {"ZED", "Z", "M", "N", "     ZZZZZZZZZ"},
      {"ROY", "R", "F", "N", "RR    YY  "},
      {"YOUNG", "Y", "", "N", "YYY  FF  A"},              // no sex: a girl
      {"GHOST", "G", "M", "N", "FFFFFFFFFF"},
      {"SEXLESS", "S", "M", "N", "AAAA"},
      {"LONGCODE", "L", "F", "T", "FFFF"},
      {"LONGSEX", "X", "M", "N", "  TT  "},
  };
  std::string bytes = test::ClassBytes(test::RosterOf(pupils));
  auto at = [&](int slot, size_t field) -> char& {
    return bytes[static_cast<size_t>(slot - 1) * StudentRecord::kSize + field];
  };
  at(11, StudentFieldAt::kLastName) = 0;            // "GHOST" behind a length of 0
  at(12, StudentFieldAt::kSex) = 0;                 // "M" behind a length of 0
  at(13, StudentFieldAt::kAttendanceCode) = 7;      // "T" with a length of 7
  at(14, StudentFieldAt::kSex) = static_cast<char>(255);
  at(1, StudentFieldAt::kDayCodes) = 3;             // codes past the length still count
  return bytes;
}

TEST(CountClassBytes, GivesTheDecodedRostersTotalsForEveryMonthAndWeight) {
  const std::string bytes = OddClassBytes();
  ASSERT_TRUE(IsWholeClassFile(bytes));
  ClassRosterTable roster;
  ASSERT_EQ(DecodeClassBytes(bytes, roster).result, LoadResult::Read);
  const MonthRange ranges[] = {{0, 0}, {1, 1}, {3, 7}, {2, 31}, {6, 12}, {225, 254}};
  ClassCount inPlace;  // used again, as a reader does
  for (const MonthRange range : ranges)
    for (const double weight : {1.0, 0.5}) {
      SCOPED_TRACE("entries " + std::to_string(range.first) + " to " +
                   std::to_string(range.last) + ", weight " + std::to_string(weight));
      const ClassCount decoded = CountClassMonth(roster, range, weight);
      CountClassBytes(bytes, range, weight, inPlace);
      EXPECT_EQ(inPlace.range.first, range.first);
      ExpectSameTotals(inPlace.month, decoded.month);
      ExpectSameTotals(inPlace.year, decoded.year);
      EXPECT_TRUE(inPlace.students.empty());
    }
  // The class is no class of zeros: the comparison above sees each rule.
  const ClassCount n = CountClassMonth(roster, {3, 7}, 1.0);
  EXPECT_EQ(n.students.size(), 11u);
  EXPECT_GT(n.month.males, 0);
  EXPECT_GT(n.month.absent, 0);
  EXPECT_GT(n.month.tardies, 0);
  EXPECT_GT(n.year.transfers.inWithin + n.year.transfers.outOutside, 0);
}

// The range of each calendar in turn, as decoding it alone gives, whatever
// the reader met before it.
TEST(CalendarMonths, EachCalendarGivesItsOwnRangeWhateverCameBefore) {
  const std::string early = EncodeCalendar(test::CalendarOfDates(
      {"08/30/93", "08/31/93", "09/01/93", "09/02/93", "09/03/93", "10/01/93"}));
  const std::string late = EncodeCalendar(
      test::CalendarOfDates({"08/30/93", "09/07/93", "09/08/93", "10/01/93", "10/04/93"}));
  std::string oneCode = early;
  oneCode[3 * CalendarEntry::kSize + 10] = 'H';  // the same dates, one day's code changed
  const std::string shortWhole = early.substr(0, 4 * CalendarEntry::kSize);
  const std::string partial = early.substr(0, early.size() - 3);
  struct Step {
    const std::string& bytes;
    const char* month;
  };
  const Step steps[] = {{early, "09"},  {early, "09"},      {late, "09"},  {early, "09"},
                        {partial, "09"}, {early, "09"},     {early, "10"}, {late, "10"},
                        {oneCode, "10"}, {shortWhole, "09"}, {partial, "10"}, {shortWhole, "10"}};
  CalendarMonths calendars;
  for (size_t i = 0; i < std::size(steps); ++i) {
    SCOPED_TRACE("step " + std::to_string(i));
    SchoolCalendarTable table;
    const bool whole = DecodeCalendar(steps[i].bytes, table).result == LoadResult::Read;
    const std::optional<MonthRange> range = calendars.rangeOf(steps[i].bytes, steps[i].month);
    ASSERT_EQ(range.has_value(), whole);
    if (!whole) continue;
    const MonthRange alone = MonthRangeOf(table, steps[i].month);
    EXPECT_EQ(range->first, alone.first);
    EXPECT_EQ(range->last, alone.last);
  }
  // The two calendars' Septembers differ, so a range kept too long shows.
  SchoolCalendarTable a, b;
  DecodeCalendar(early, a);
  DecodeCalendar(late, b);
  EXPECT_NE(MonthRangeOf(a, "09").first, MonthRangeOf(b, "09").first);
}

}  // namespace
}  // namespace rq

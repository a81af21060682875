// The counting of one class for one month, over hand-made day codes.
#include <gtest/gtest.h>

#include "reports/class_count.h"
#include "reports/report_fixtures.h"

namespace rq {
namespace {

using test::Pupil;
using test::RosterOf;

TEST(FullDayWeight, KindergartenGradesCountHalfDays) {
  struct Case {
    const char* name;
    double weight;
  } cases[] = {
      {"SMITH.GKA", 0.5}, {"SMITH.GKE", 0.5}, {"SMITH.GKY", 0.5},
      {"/home/office/RQ/TOTS.GKS", 0.5}, {"smith.gkp", 0.5},
      {"SMITH.GR1", 1.0}, {"KIDS.GPF", 1.0}, {"SMITH.G16", 1.0}, {"K", 1.0}, {"", 1.0},
  };
  for (const Case& c : cases) EXPECT_EQ(FullDayWeight(c.name), c.weight) << c.name;
}

// Every row of the weight table, for a first-grade and a kindergarten
// class: one student, one school day in the month.
TEST(TallyWeights, EveryDayCodeInBothKindsOfClass) {
  struct Case {
    char code;
    double enrolled, absent;
    int tardies;
    double kEnrolled, kAbsent;
  } cases[] = {
      {' ', 1, 0, 0, 0.5, 0},   {'K', 1, 0, 0, 0.5, 0},   {'I', 1, 0, 0, 0.5, 0},
      {'T', 1, 0, 1, 0.5, 0},   {'A', 1, 0.5, 0, 0.5, 0.5}, {'P', 1, 0.5, 0, 0.5, 0.5},
      {'X', 1, 0.5, 1, 0.5, 0.5}, {'F', 1, 1, 0, 0.5, 0.5}, {'D', 0.5, 0, 0, 0.5, 0},
      {'B', 0.5, 0, 1, 0.5, 0}, {'Q', 0.5, 0.5, 0, 0.5, 0.5}, {'J', 0.5, 0.5, 0, 0.5, 0.5},
      // Not school days for the student; codes compare exactly.
      {'E', 0, 0, 0, 0, 0},     {'R', 0, 0, 0, 0, 0},     {'U', 0, 0, 0, 0, 0},
      {'Y', 0, 0, 0, 0, 0},     {'Z', 0, 0, 0, 0, 0},     {'H', 0, 0, 0, 0, 0},
      {'a', 0, 0, 0, 0, 0},     {'f', 0, 0, 0, 0, 0},     {'\0', 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    ClassRosterTable roster = RosterOf({{"ADAMS", "AL", "M", "N", std::string(1, c.code)}});
    for (const char* name : {"SMITH.GR1", "TOTS.GKA"}) {
      bool half = FullDayWeight(name) == 0.5;
      ClassCount n = CountClassMonth(roster, MonthRange{1, 1}, FullDayWeight(name));
      SCOPED_TRACE(std::string("code '") + c.code + "' in " + name);
      ASSERT_EQ(n.students.size(), 1u);
      EXPECT_EQ(n.students[0].monthEnrolled, half ? c.kEnrolled : c.enrolled);
      EXPECT_EQ(n.students[0].monthAbsent, half ? c.kAbsent : c.absent);
      EXPECT_EQ(n.students[0].monthTardies, c.tardies);
      // One day is the whole year to date as well.
      EXPECT_EQ(n.year.enrolled, n.students[0].monthEnrolled);
      EXPECT_EQ(n.year.absent, n.students[0].monthAbsent);
      EXPECT_EQ(n.year.tardies, c.tardies);
    }
  }
}

// One student at a time in a first-grade class whose month is entries 3 to
// 7; entries 1 and 2 lie before it.
TEST(TallyStudents, HeadCountsTransfersAndDays) {
  struct Case {
    const char* what;
    Pupil pupil;
    bool listed;
    double enrolled = 0, absent = 0;
    int tardies = 0;
    int males = 0, females = 0;
    double yearMales = 0, yearFemales = 0;
    TransferCounts month = {}, year = {};  // in within, out within, in outside, out outside
    double yearEnrolled = 0, yearAbsent = 0;
    int yearTardies = 0;
  } cases[] = {
      {"normal boy", {"ADAMS", "AL", "M", "N", ""}, true, 5, 0, 0, 1, 0, 1, 0, {}, {}, 7, 0, 0},
      {"absences, tardies and home-bound days before the month",
       {"BELL", "BO", "F", "N", "IJAXT F"}, true, 5, 2, 2, 0, 1, 0, 1, {}, {}, 6.5, 2.5, 2},
      {"transfer in within the district mid-month", {"CARR", "CY", "M", "N", "RRRR"}, true, 3, 0,
       0, 1, 0, 0, 0, {1, 0, 0, 0}, {1, 0, 0, 0}, 3, 0, 0},
      {"left within the district in an earlier month", {"DUNN", "DI", "F", "N", " UUUUUU"}, true,
       0, 0, 0, 0, 0, 0, 1, {}, {0, 1, 0, 0}, 1, 0, 0},
      {"left for another district this month", {"ENDO", "ED", "M", "N", "     ZZ"}, true, 3, 0,
       0, 1, 0, 1, 0, {0, 0, 0, 1}, {0, 0, 0, 1}, 5, 0, 0},
      {"came from another district this month", {"FINN", "FE", "F", "N", "YYYYYY"}, true, 1, 0,
       0, 0, 1, 0, 1, {0, 0, 1, 0}, {0, 0, 1, 0}, 1, 0, 0},
      {"arrives after the month", {"GOLD", "GUS", "M", "N", "RRRRRRRR"}, true, 0, 0, 0, 0, 0, 0,
       0, {}, {}, 0, 0, 0},
      {"attendance code T: listed, never counted", {"HART", "HAL", "M", "T", "RRR  F"}, true, 0,
       0, 0, 0, 0, 0, 0, {}, {}, 0, 0, 0},
      {"attendance code of one space: counted, no days", {"IVES", "IDA", "F", " ", "RRR  F"}, true,
       0, 0, 0, 0, 1, 0, 0, {1, 0, 0, 0}, {1, 0, 0, 0}, 0, 0, 0},
      {"empty attendance code counts as N", {"JONES", "JO", "M", "", "  T"}, true, 5, 0, 1, 1, 0,
       1, 0, {}, {}, 7, 0, 1},
      {"lower-case m is a girl", {"KING", "KAY", "m", "N", ""}, true, 5, 0, 0, 0, 1, 0, 1, {}, {},
       7, 0, 0},
      {"blank sex is a girl", {"LANE", "LU", "", "N", ""}, true, 5, 0, 0, 0, 1, 0, 1, {}, {}, 7,
       0, 0},
      {"lower-case last name is listed", {"lee", "ann", "F", "N", ""}, true, 5, 0, 0, 0, 1, 0, 1,
       {}, {}, 7, 0, 0},
      {"last name starting with 1", {"1ST", "X", "M", "N", ""}, false, 0, 0, 0, 0, 0, 0, 0, {}, {}, 0, 0, 0},
      {"last name starting with @", {"@HOME", "X", "M", "N", ""}, false, 0, 0, 0, 0, 0, 0, 0, {}, {}, 0, 0, 0},
      {"last name starting with a space", {" SMITH", "X", "M", "N", ""}, false, 0, 0, 0, 0, 0, 0, 0, {}, {}, 0, 0, 0},
      {"empty last name", {"", "FIRST", "M", "N", ""}, false, 0, 0, 0, 0, 0, 0, 0, {}, {}, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClassCount n = CountClassMonth(RosterOf({c.pupil}), MonthRange{3, 7}, 1.0);
    ASSERT_EQ(n.students.size(), c.listed ? 1u : 0u);
    if (c.listed) {
      EXPECT_EQ(n.students[0].slot, 1);
      EXPECT_EQ(n.students[0].monthEnrolled, c.enrolled);
      EXPECT_EQ(n.students[0].monthAbsent, c.absent);
      EXPECT_EQ(n.students[0].monthTardies, c.tardies);
    }
    EXPECT_EQ(n.month.enrolled, c.enrolled);
    EXPECT_EQ(n.month.absent, c.absent);
    EXPECT_EQ(n.month.tardies, c.tardies);
    EXPECT_EQ(n.month.males, c.males);
    EXPECT_EQ(n.month.females, c.females);
    EXPECT_EQ(n.year.males, c.yearMales);
    EXPECT_EQ(n.year.females, c.yearFemales);
    EXPECT_EQ(n.month.transfers, c.month);
    EXPECT_EQ(n.year.transfers, c.year);
    EXPECT_EQ(n.year.enrolled, c.yearEnrolled);
    EXPECT_EQ(n.year.absent, c.yearAbsent);
    EXPECT_EQ(n.year.tardies, c.yearTardies);
  }
}

// Transfers on the edges of months: arriving on a month's first school
// day, leaving after a month's last. Three entries a month, September to
// June, so month m (0 for September) is entries 3m+1 to 3m+3.
TEST(TallyTransfers, MonthsAddUpToTheYearToDate) {
  const char* months[] = {"09", "10", "11", "12", "01", "02", "03", "04", "05", "06"};
  std::vector<std::string> dates;
  for (const char* m : months)
    for (const char* d : {"01", "02", "03"})
      dates.push_back(std::string(m) + "/" + d + (m[0] == '0' && m[1] < '9' ? "/94" : "/93"));
  SchoolCalendarTable cal = test::CalendarOfDates(dates);
  auto codes = [](const std::string& before, char fill) {
    return before + std::string(30 - before.size(), fill);
  };
  ClassRosterTable roster = RosterOf({
      {"ARRIVES", "OCT", "M", "N", codes("RRR", ' ')},            // in on October 1st
      {"COMES", "DEC", "F", "N", codes("YYYYYYYYY", ' ')},        // from outside, December 1st
      {"LEAVES", "FEB", "M", "N", codes(std::string(15, ' '), 'U')},  // gone after January
      {"MOVES", "APR", "F", "N", codes(std::string(21, ' '), 'Z')},   // gone after March
      {"MIDDLE", "NOV", "M", "N", codes("RRRRRRRR", ' ').substr(0, 25) + "ZZZZZ"},
      {"THERE", "ALL", "F", "N", ""},
  });
  // in within, out within, in outside, out outside; by month
  TransferCounts expected[] = {
      {}, {1, 0, 0, 0}, {1, 0, 0, 0}, {0, 0, 1, 0}, {},
      {0, 1, 0, 0}, {}, {0, 0, 0, 1}, {0, 0, 0, 1}, {},
  };
  TransferCounts sum;
  for (size_t m = 0; m < 10; ++m) {
    SCOPED_TRACE(months[m]);
    MonthRange range = MonthRangeOf(cal, months[m]);
    ASSERT_EQ(range.first, static_cast<int>(3 * m + 1));
    ClassCount n = CountClassMonth(roster, range, 1.0);
    EXPECT_EQ(n.month.transfers, expected[m]);
    sum += n.month.transfers;
    // Head counts still read the month's first entry: who arrives on it is
    // there, who left after the month before is not.
    EXPECT_EQ(n.month.males + n.month.females,
              (m >= 1) + (m >= 3) + (m <= 4) + (m <= 6) + (m >= 2 && m <= 8) + 1);
  }
  ClassCount june = CountClassMonth(roster, MonthRangeOf(cal, "06"), 1.0);
  EXPECT_EQ(june.year.transfers, (TransferCounts{2, 1, 1, 2}));
  EXPECT_EQ(sum, june.year.transfers);
}

// The year to date at its longest, every day of the heaviest codes: the
// sums of each weight stay apart and exact.
TEST(TallyStudents, AFullYearOfHeavyCodesIsCountedExactly) {
  ClassCount n = CountClassMonth(RosterOf({{"FOX", "FAY", "F", "N", std::string(254, 'F')},
                                           {"XU", "XI", "M", "N", std::string(254, 'X')}}),
                                 MonthRange{225, 254}, 1.0);
  EXPECT_EQ(n.year.enrolled, 508);
  EXPECT_EQ(n.year.absent, 254 + 127);
  EXPECT_EQ(n.year.tardies, 254);
  EXPECT_EQ(n.month.enrolled, 60);
  EXPECT_EQ(n.month.absent, 30 + 15);
  EXPECT_EQ(n.month.tardies, 30);
}

TEST(TallyStudents, MonthWithoutSchoolDaysCountsNobody) {
  ClassCount n = CountClassMonth(
      RosterOf({{"CARR", "CY", "M", "N", "RRRR"}, {"ADAMS", "AL", "M", "N", "FF"}}), MonthRange{},
      1.0);
  EXPECT_EQ(n.students.size(), 2u);
  EXPECT_EQ(n.month.males + n.month.females, 0);
  EXPECT_EQ(n.year.males + n.year.females, 0);
  EXPECT_EQ(n.month.transfers.inWithin + n.year.transfers.inWithin, 0);
  EXPECT_EQ(n.month.enrolled + n.year.enrolled + n.year.absent, 0);
}

TEST(TallyStudents, StudentsAreListedInSlotOrderPastEmptySlots) {
  ClassRosterTable roster = RosterOf({{"ADAMS", "AL", "M", "N", ""}});
  roster[7] = test::StudentOf({"BELL", "BO", "F", "N", ""});
  roster[50] = test::StudentOf({"CARR", "CY", "M", "N", ""});
  ClassCount n = CountClassMonth(roster, MonthRange{3, 7}, 1.0);
  ASSERT_EQ(n.students.size(), 3u);
  EXPECT_EQ(n.students[1].slot, 7);
  EXPECT_EQ(n.students[2].slot, 50);
  EXPECT_EQ(n.month.enrolled, 15);
}

TEST(TallyTotals, ClassesAddUpInTheDistrict) {
  ClassRosterTable a = RosterOf({{"ADAMS", "AL", "M", "N", "  A  T"}, {"BELL", "BO", "F", "N", "RRRR"}});
  ClassRosterTable b = RosterOf({{"DUNN", "DI", "F", "N", " UUUUUU"}});
  DistrictTotalsRecord d;
  d += CountClassMonth(a, MonthRange{3, 7}, 1.0);
  d += CountClassMonth(b, MonthRange{3, 7}, 0.5);
  EXPECT_EQ(d.month.males, 1);
  EXPECT_EQ(d.month.females, 1);
  EXPECT_EQ(d.month.enrolled, 8);
  EXPECT_EQ(d.month.absent, 0.5);
  EXPECT_EQ(d.month.tardies, 1);
  EXPECT_EQ(d.month.transfers, (TransferCounts{1, 0, 0, 0}));
  EXPECT_EQ(d.year.transfers, (TransferCounts{1, 1, 0, 0}));
  EXPECT_EQ(d.year.males, 1);
  EXPECT_EQ(d.year.females, 1);  // DUNN; BELL came from another class of the district
  EXPECT_EQ(d.year.enrolled, 7 + 3 + 0.5);
  EXPECT_EQ(d.year.absent, 0.5);
  EXPECT_EQ(d.year.tardies, 1);
}

}  // namespace
}  // namespace rq

// The district summary: one page of totals over every class file.
#include <gtest/gtest.h>

#include "platform/console/keys.h"
#include "reports/district_summary.h"
#include "reports/report_procedures.h"
#include "reports/sample_district.h"

namespace rq {
namespace {

// Runs the district summary report against class files written to disk and checks what reaches the
// printer and the screen. Each fixture test queues the month picker's keys and the answers to
// expected messages before calling DistrictSummary, since the run takes its keys from that queue.
// The printed bytes are then compared with one expected page, or searched for single lines whose
// values show which classes were counted. The last test skips files and keys and passes totals
// straight to the function that builds the lines.
std::vector<int> September() {
  std::vector<int> k(8, key::Down);
  k.push_back(key::Enter);
  return k;
}

// printedLine puts this indent in front by itself, so the labels handed to it start at their first
// word.
const std::string L = "      ";  // every label's indent

// The percentages follow from the days on the same page: (16.5 - 3.0) / 16.5 gives 81.818182 for
// the month and (24.5 - 3.0) / 24.5 gives 87.755102 for the year. Each value is a literal of its
// own, padding included, because the comparison is byte for byte.
std::vector<std::string> SampleSeptemberPage() {
  return {
      std::string(20, ' ') + "    Rollquill V1.04a",
      "",
      "       Summary Report Through the Month of Sep",
      "",
      L + "District Monthly Attendance Percentage      = " " 81.818182",
      L + "District Monthly Enrollment Days            = " "      16.5",
      L + "District Monthly Absences                   = " "       3.0",
      L + "District Monthly Tardies                    = " "         1",
      "",
      L + "Monthly Transfers In  [in-district]         = " "         1",
      L + "Monthly Transfers Out [in-district]         = " "         1",
      "",
      L + "Monthly Transfers In  [out-district]        = " "         1",
      L + "Monthly Transfers Out [out-district]        = " "         0",
      "",
      "",
      L + "Male Students for Month                     = " "         4",
      L + "Female Students for Month                   = " "         2",
      "",
      "",
      "",
      L + "District Year-to-Date Attendance Percentage = " " 87.755102",
      L + "District Yearly Enrollment Days             = " "      24.5",
      L + "District Yearly Attendance Days             = " "      21.5",
      L + "District Yearly Absences                    = " "       3.0",
      L + "District Yearly Tardies                     = " "         1",
      "",
      L + "Yearly Transfers In  [in-district]          = " "         1",
      L + "Yearly Transfers Out [in-district]          = " "         2",
      "",
      L + "Yearly Transfers In  [out-district]         = " "         1",
      L + "Yearly Transfers Out [out-district]         = " "         0",
      "",
      "",
      L + "Male Students for Year                      = " "         3",
      L + "Female Students for Year                    = " "         3",
  };
}

class DistrictSummaryTest : public test::ScreenTest {
 protected:
  // Whether the page holds the line of this label with this value.
  bool printedLine(const std::string& label, const std::string& value) {
    // The line ends on both sides make the match a whole line, so the value must come with its
    // padding: "12.5" without its leading spaces would not be found.
    return printer->bytes.find("\r\n" + L + label + value + "\r\n") != std::string::npos;
  }
};

TEST_F(DistrictSummaryTest, PrintsTheDistrictPageByteForByteAndTheSameTwice) {
  test::WriteSampleDistrict();
  std::string page = test::Printed(SampleSeptemberPage()) + test::kFormFeed;
  keys(September());
  DistrictSummary();
  EXPECT_EQ(printer->bytes, page);
  keys(September());
  DistrictSummary();
  // The printer keeps the bytes of both runs. A second page equal to the first shows that no
  // totals carry over from one run to the next.
  EXPECT_EQ(printer->bytes, page + page);
}

TEST_F(DistrictSummaryTest, ClassCalendarsAndOtherFilesAreNotClasses) {
  test::WriteSampleDistrict();
  test::WriteFile("NOTES.TXT", "not a class");
  keys(September());
  DistrictSummary();
  // The sample's calendars lie in the same folder as its classes. Had they or NOTES.TXT been taken
  // for classes, a message or a changed total would break this exact match.
  EXPECT_EQ(printer->bytes, test::Printed(SampleSeptemberPage()) + test::kFormFeed);
}

TEST_F(DistrictSummaryTest, CorruptClassIsLeftOutAndTheRunGoesOn) {
  test::WriteSampleDistrict();
  std::string bytes = test::ReadFile("JONES.GR2");
  // Cutting the file to 49 student records is what makes it load as corrupt. The three spaces
  // queued below answer the messages that follow.
  test::WriteFile("JONES.GR2", bytes.substr(0, 49 * StudentRecord::kSize));
  keys(September());
  keys({key::Space, key::Space, key::Space});
  DistrictSummary();
  EXPECT_TRUE(seenOnScreen(" Corrupt File - Aborting Process "));
  // JONES.GR2 brings 4.0 of the sample's 16.5 enrollment days, which leaves 12.5. Both in-district
  // transfers out of the year are its own, so that line falls from 2 to 0.
  EXPECT_TRUE(printedLine("District Monthly Enrollment Days            = ", "      12.5"));
  EXPECT_TRUE(printedLine("Yearly Transfers Out [in-district]          = ", "         0"));
}

TEST_F(DistrictSummaryTest, ClassWithoutItsCalendarCountsNoSchoolDays) {
  test::WriteSampleDistrict();
  // The report reads every class into one pair of tables: the calendar of
  // the class before must not stand in for the missing one.
  std::remove("JONES.CR2");
  keys(September());
  keys({key::Space});  // "No such file found"
  DistrictSummary();
  EXPECT_TRUE(seenOnScreen("No such file found"));
  EXPECT_TRUE(printedLine("District Monthly Enrollment Days            = ", "      12.5"));
  // Without a calendar the class has no days in the month, and its one boy and one girl drop out
  // of the head counts too: 4 and 2 become 3 and 1.
  EXPECT_TRUE(printedLine("Male Students for Month                     = ", "         3"));
  EXPECT_TRUE(printedLine("Female Students for Month                   = ", "         1"));
  EXPECT_TRUE(printedLine("Yearly Transfers Out [in-district]          = ", "         0"));
  EXPECT_TRUE(printedLine("Monthly Transfers In  [in-district]         = ", "         0"));
}

TEST_F(DistrictSummaryTest, ShortClassCalendarHasNoDaysPastItsEnd) {
  // A damaged calendar of two August days: September is not in it.
  SchoolCalendarTable cal = test::CalendarOfDates({"08/30/93", "08/31/93"});
  test::WriteTestClass("A.GR1", {{"ADAMS", "AL", "M", "N", ""}}, nullptr);
  // The null calendar above leaves this file to be written by hand, holding two entries and
  // nothing after them.
  test::WriteFile("A.CR1", EncodeCalendar(cal).substr(0, 2 * CalendarEntry::kSize));
  keys(September());
  DistrictSummary();
  EXPECT_TRUE(printedLine("District Monthly Enrollment Days            = ", "       0.0"));
  EXPECT_TRUE(printedLine("Male Students for Month                     = ", "         0"));
  // The year runs only through the chosen month. With no September to end it, even the two August
  // days that are in the calendar stay uncounted.
  EXPECT_TRUE(printedLine("District Yearly Enrollment Days             = ", "       0.0"));
}

TEST_F(DistrictSummaryTest, OnlyTheFirstRunOfAMonthIsCounted) {
  // August at both ends of the calendar: the next year's August, more than
  // 30 entries on, is not this year's.
  std::vector<std::string> dates = {"08/30/93", "08/31/93"};
  // Entries 1 and 2 are August, these fill 3 to 33, and the next August lands on 34 and 35.
  for (int i = 0; i < 31; ++i) dates.push_back(i < 20 ? "09/01/93" : "10/01/93");
  dates.push_back("08/29/94");
  dates.push_back("08/30/94");
  SchoolCalendarTable cal = test::CalendarOfDates(dates);
  test::WriteTestClass("A.GR1", {{"ADAMS", "AL", "M", "N", ""}}, &cal);
  // One step fewer than September() takes, as the picker moves one month for each Down.
  std::vector<int> august(7, key::Down);
  august.push_back(key::Enter);
  keys(august);
  DistrictSummary();
  // Two days for one pupil. Counting the second August as well would give at least 4.0.
  EXPECT_TRUE(printedLine("District Monthly Enrollment Days            = ", "       2.0"));
  EXPECT_TRUE(printedLine("District Yearly Enrollment Days             = ", "       2.0"));
}

TEST_F(DistrictSummaryTest, NoClassesPrintTheFixedMonthLineAndNoYearLine) {
  keys(September());
  DistrictSummary();
  std::string b = printer->bytes;
  // Without absences the percentage is a fixed text with three decimals, not a computed number
  // with six, so nothing is divided by the zero enrollment days.
  EXPECT_NE(b.find("\r\n" + L + "District Monthly Attendance Percentage      = 100.000\r\n"),
            std::string::npos);
  EXPECT_EQ(b.find("Year-to-Date"), std::string::npos);
  // Three empty lines, then the yearly enrollment days directly.
  EXPECT_NE(b.find("for Month                   =          0\r\n\r\n\r\n\r\n" + L +
                   "District Yearly Enrollment Days"),
            std::string::npos);
}

TEST_F(DistrictSummaryTest, PrinterNotReadyBeforeCountingCountsNothing) {
  test::WriteSampleDistrict();
  // A class that is read would stop on its message.
  test::WriteFile("JONES.GR2", test::ReadFile("JONES.GR2").substr(0, 49 * StudentRecord::kSize));
  printer->status = 0xB0;
  keys(September());
  // The first space answers the paper message. The others are there for a run that wrongly went on
  // to the cut class, whose message the last check would then find.
  keys({key::Space, key::Space, key::Space, key::Space});
  DistrictSummary();
  EXPECT_TRUE(seenOnScreen(" ADD PAPER TO THE PRINTER "));
  EXPECT_EQ(printer->bytes, "");
  EXPECT_FALSE(seenOnScreen(" Corrupt File - Aborting Process "));
}

TEST_F(DistrictSummaryTest, PrinterNotReadyAfterCountingPrintsNothing) {
  test::WriteSampleDistrict();
  // The queued status answers the check made before counting and lets the run start; the plain
  // status set below then answers the check made before printing.
  printer->statusQueue = "\x90";
  printer->status = 0x80;
  keys(September());
  keys({key::Space});
  DistrictSummary();
  EXPECT_TRUE(seenOnScreen(" PRINTER IS OFFLINE "));
  EXPECT_EQ(printer->bytes, "");
}

TEST_F(DistrictSummaryTest, EscAtTheMonthPickerLeaves) {
  test::WriteSampleDistrict();
  keys({key::Esc});
  DistrictSummary();
  EXPECT_EQ(printer->bytes, "");
}

// Only the lines that depend on the totals in question.
TEST(DistrictSummaryLines, PercentagesAndHeadCounts) {
  struct Case {
    const char* what;
    DistrictTotalsRecord totals;
    size_t line;  // index in the printed lines
    std::string text;
  };
  // (2000 - 50) / 2000 is 97.5 percent. The year gets the same figures so that both percentage
  // lines can be checked from one record.
  DistrictTotalsRecord ninetySevenAndAHalf;
  ninetySevenAndAHalf.month.enrolled = 2000.0;
  ninetySevenAndAHalf.month.absent = 50.0;
  ninetySevenAndAHalf.year = ninetySevenAndAHalf.month;
  DistrictTotalsRecord boys;
  boys.month.males = 24;
  boys.year.males = 24;
  // One absence in three days gives 66.666667. It also brings in the year's percentage line,
  // without which the lines after it move up by one and index 34 would no longer be the boys.
  boys.year.absent = 1;
  boys.year.enrolled = 3;
  DistrictTotalsRecord wide;
  // Eleven characters in a column of ten: the number is written in full and pushes the line wider
  // instead of being cut.
  wide.month.enrolled = 123456789.5;
  wide.month.tardies = 2147483647;
  Case cases[] = {
      {"2000 days, 50 absences", ninetySevenAndAHalf, 4, L + "District Monthly Attendance Percentage      =  97.500000"},
      {"the same for the year", ninetySevenAndAHalf, 21, L + "District Year-to-Date Attendance Percentage =  97.500000"},
      {"no absences", DistrictTotalsRecord{}, 4, L + "District Monthly Attendance Percentage      = 100.000"},
      {"24 boys", boys, 16, L + "Male Students for Month                     =         24"},
      {"24 boys in the year", boys, 34, L + "Male Students for Year                      =         24"},
      {"a third of the year absent", boys, 21, L + "District Year-to-Date Attendance Percentage =  66.666667"},
      {"wider than the field", wide, 5, L + "District Monthly Enrollment Days            = 123456789.5"},
      {"tardies wider than the field", wide, 7, L + "District Monthly Tardies                    = 2147483647"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines = DistrictSummaryLines(c.totals, 9);
    // This has to stop the test, not just record a failure, because the next line indexes the
    // vector.
    ASSERT_GT(lines.size(), c.line) << c.what;
    EXPECT_EQ(lines[c.line], c.text) << c.what;
  }
  EXPECT_EQ(DistrictSummaryLines(ninetySevenAndAHalf, 9).size(), 36u);
  EXPECT_EQ(DistrictSummaryLines(wide, 9).size(), 35u);  // no year line without year absences
}

}  // namespace
}  // namespace rq

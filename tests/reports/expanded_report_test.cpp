// The expanded monthly report: class lines under their grade levels,
// sub-totals of the seven groups, the district total, pages.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "platform/files/folders.h"
#include "platform/console/keys.h"
#include "print/pdf_library.h"
#include "print/pdf_printer.h"
#include "reports/expanded_report.h"
#include "reports/report_procedures.h"
#include "reports/sample_district.h"

namespace rq {
namespace {

using test::Spaces;

// Checks the expanded monthly report from whole printouts down to single lines. The fixture tests
// write class files and calendars, queue the picker's keys and the answers to messages, run the
// report with this fixed date, and then read the printer's bytes, the screens shown or the PDF
// made. The expected page is built from a shared heading and body, which the paging test partly
// reuses. The plain tests at the end call the line builders directly, to pin down column widths,
// percentages and the grouping of grades.
CivilDate FifthOfSeptember() { return {1993, 9, 5}; }

// Eight steps down from January reach September, and Enter takes it.
std::vector<int> September() {
  std::vector<int> k(8, key::Down);
  k.push_back(key::Enter);
  return k;
}

// Each literal is one column: 20 characters of label, then 6, 6, 7, 10, 10 and 10. A group without
// classes prints an average of zero, not 100.
const std::string kZeroSubTotals =
    "sub-totals   -----> " "     0" "     0" "      0" "       0.0" "       0.0" "    0.0000";

// These five lines open each page, so the paging test adds five to the lines it expects and looks
// for the same text after the form feed.
std::vector<std::string> Heading(const std::string& dates) {
  return {Spaces(20) + "    Rollquill V1.04a", "",
          "      Expanded Monthly Summary Report For " + dates, "",
          "     Class Name      Males Females  Total Attendance Absences  Average"};
}

// Averages are worked out anew from summed days, not averaged from the lines above. Grades one to
// six have 14.0 days and 1.5 absences, so 12.5 / 14.0 gives 89.2857, where the mean of 85 and 100
// would be 92.5. Grade labels are printed even when no class stands under them.
std::vector<std::string> SampleSeptemberReport() {
  std::vector<std::string> l = Heading("09/01/93 THROUGH 09/07/93");
  std::vector<std::string> body = {
      "Early Childhood   ",
      kZeroSubTotals, "",
      "Pre-Kindergarten  ",
      kZeroSubTotals, "",
      "AM Kindergarten   ",
      "            TOTS.GKA" "     2" "     0" "      2" "       2.5" "       1.5" "   40.0000",
      "PM Kindergarten   ",
      "Special ed. Kind. ",
      "sub-totals   -----> " "     2" "     0" "      2" "       2.5" "       1.5" "   40.0000", "",
      "Pre-first         ",
      "First grade       ",
      "           SMITH.GR1" "     1" "     1" "      2" "      10.0" "       1.5" "   85.0000",
      "seCond grade      ",
      "           JONES.GR2" "     1" "     1" "      2" "       4.0" "       0.0" "  100.0000",
      "Third grade       ",
      " fOurth grade     ",
      " fiftH grade      ",
      " siXth grade      ",
      "sub-totals   -----> " "     2" "     2" "      4" "      14.0" "       1.5" "   89.2857", "",
      " speCial ed. 1-6  ",
      kZeroSubTotals, "",
      " seVenth grade    ",
      " eiGth grade      ",
      kZeroSubTotals, "",
      " specIal ed. 7-8  ",
      kZeroSubTotals, "",
      "",
      "     TOTALS  -----> " "     4" "     2" "      6" "      16.5" "       3.0" "   81.8182",
      "                      This report generated on 9/5/1993",
  };
  l.insert(l.end(), body.begin(), body.end());
  return l;
}

class ExpandedReportTest : public test::ScreenTest {};

TEST_F(ExpandedReportTest, PrintsTheSampleDistrictByteForByte) {
  test::WriteSampleDistrict();
  keys(September());
  ExpandedMonthlyReport(FifthOfSeptember());
  EXPECT_EQ(printer->bytes, test::Printed(SampleSeptemberReport()) + test::kFormFeed);
  // The last group's progress message is still on the screen when the report returns, which shows
  // that the run went through to the final group.
  EXPECT_TRUE(onScreen("Finished with g78 - specIal ed. 7-8  "));
}

// With no more classes than the progress has steps, every class gets its
// box: each names its class whole, however long the name is beside the
// 20 columns its line gives it.
TEST_F(ExpandedReportTest, EachProgressBoxNamesItsClassWhole) {
  test::WriteSampleDistrict();
  std::vector<std::string> classes = {"TOTS.GKA", "SMITH.GR1", "JONES.GR2"};
  // One short of the 20 columns, as wide, one wider.
  for (size_t size : {19, 20, 21}) {
    // ".GR1" takes four characters, so the name comes out exactly size characters long.
    const std::string name = std::string(size - 4, 'N') + ".GR1";
    test::WriteFile(name, test::ReadFile("SMITH.GR1"));
    // Each copied class needs its own calendar, or the run would stop on a message for which no
    // key is queued.
    test::WriteFile(ClassCalendarName(name), test::ReadFile(ClassCalendarName("SMITH.GR1")));
    classes.push_back(name);
  }
  keys(September());
  ExpandedMonthlyReport(FifthOfSeptember());

  const std::string what = " Calculating Report for ";
  std::vector<std::string> boxes;
  // The boxes replace one another while the report runs, so they are collected from every flushed
  // screen and not from the final one.
  for (const std::string& s : backend.screensAtFlushes()) {
    const size_t at = s.find(what);
    if (at == std::string::npos) continue;
    const size_t from = at + what.size();
    // The name ends at the first space after it. A name cut short by its box would therefore be
    // collected in its cut form and fail the comparison.
    boxes.push_back(s.substr(from, s.find(' ', from) - from));
  }
  // Sorting both lists leaves the order of the classes out of this test, while a missing or
  // repeated box still shows.
  std::sort(boxes.begin(), boxes.end());
  std::sort(classes.begin(), classes.end());
  EXPECT_EQ(boxes, classes);
}

// Classes of a grade are printed in name order, whatever order the folder
// keeps them in: made here in reverse, letters of both cases among them.
TEST_F(ExpandedReportTest, ClassesOfAGradeComeInNameOrder) {
  test::WriteSampleDistrict();
  for (const char* name : {"zeta.GR1", "TAYLOR.GR1", "brown.GR1", "ADAMS.GR1"}) {
    test::WriteFile(name, test::ReadFile("SMITH.GR1"));
    test::WriteFile(ClassCalendarName(name), test::ReadFile(ClassCalendarName("SMITH.GR1")));
  }
  keys(September());
  ExpandedMonthlyReport(FifthOfSeptember());
  std::vector<size_t> at;
  // Case does not count in this order: "brown" stands between ADAMS and SMITH, where plain byte
  // order would put it after TAYLOR.
  for (const char* name : {"ADAMS.GR1", "brown.GR1", "SMITH.GR1", "TAYLOR.GR1", "zeta.GR1"})
    at.push_back(printer->bytes.find(std::string(name) + "     1"));
  // If no name were printed, every position would be npos and the list would still pass as sorted,
  // so the first one has to be found.
  EXPECT_NE(at.front(), std::string::npos);
  EXPECT_TRUE(std::is_sorted(at.begin(), at.end())) << printer->bytes;
}

TEST_F(ExpandedReportTest, CorruptClassPrintsNoLineButTheRestGoesOn) {
  test::WriteSampleDistrict();
  std::string bytes = test::ReadFile("JONES.GR2");
  test::WriteFile("JONES.GR2", bytes.substr(0, 49 * StudentRecord::kSize));
  keys(September());
  keys({key::Space, key::Space, key::Space});
  ExpandedMonthlyReport(FifthOfSeptember());
  EXPECT_TRUE(seenOnScreen(" Corrupt File - Aborting Process "));
  EXPECT_EQ(printer->bytes.find("JONES.GR2"), std::string::npos);
  // Only SMITH.GR1 is left in the group: (10.0 - 1.5) / 10.0 gives 85.0000. With JONES.GR2 the
  // line would show 14.0 days.
  EXPECT_NE(printer->bytes.find("sub-totals   -----> " "     1" "     1" "      2" "      10.0"
                                "       1.5" "   85.0000"),
            std::string::npos);
}

// The messages of an incomplete class in the middle wait for keys while
// the printout is being made; it stays one job, one PDF under the report's
// name, with every page.
TEST_F(ExpandedReportTest, AnIncompleteClassInTheMiddleLeavesOnePdfOfEveryPage) {
  if (!PdfLibraryBuiltIn()) GTEST_SKIP() << "built without libharu: no PDF printer";
  test::WriteSampleDistrict();
  SchoolCalendarTable cal = test::SampleCalendar();
  // With the sample's SMITH.GR1 this makes 38 first-grade lines, enough to push the report onto a
  // second page before the damaged second-grade class is reached.
  for (int i = 1; i <= 37; ++i)
    test::WriteTestClass("C" + std::to_string(i) + ".GR1", {{"ADAMS", "AL", "M", "N", ""}}, &cal);
  std::string bytes = test::ReadFile("JONES.GR2");
  test::WriteFile("JONES.GR2", bytes.substr(0, 49 * StudentRecord::kSize));
  const std::string pdfs = dir + "/pdf";
  std::filesystem::create_directory(pdfs);
  // From here on the output goes to the folder of PDFs, so the checks below read the files made
  // there and not the fixture's printer bytes.
  SetPrinterDevice(std::make_unique<PdfPrinter>(pdfs));
  keys(September());
  keys({key::Space, key::Space, key::Space});
  ExpandedMonthlyReport(FifthOfSeptember());
  EXPECT_TRUE(seenOnScreen(" Corrupt File - Aborting Process "));
  // An empty queue shows that the messages really waited and took all three spaces.
  EXPECT_EQ(backend.keysLeft(), 0u);

  std::vector<std::string> made;
  for (const auto& e : std::filesystem::directory_iterator(pdfs)) made.push_back(e.path().string());
  // More than one file would mean that the wait for keys had split the job. The test must stop
  // here on failure, since made[0] is used below.
  ASSERT_EQ(made.size(), 1u);
  EXPECT_NE(made[0].find("/Expanded_Monthly_Report_Sep-"), std::string::npos) << made[0];
  // The checks that need no outside tool come first, so they still count where pdfinfo is not
  // installed.
  if (test::RunCommand("command -v pdfinfo").empty()) GTEST_SKIP() << "pdfinfo not installed";
  std::string info = test::RunCommand("pdfinfo '" + made[0] + "'");
  EXPECT_NE(info.find("Title:           Expanded Monthly Report Sep"), std::string::npos) << info;
  EXPECT_NE(info.find("Pages:           2"), std::string::npos) << info;
  std::string text = test::RunCommand("pdftotext -layout '" + made[0] + "' -");
  EXPECT_NE(text.find("Expanded Monthly Summary Report For 09/01/93"), std::string::npos);
  EXPECT_NE(text.find("C37.GR1"), std::string::npos);
  EXPECT_NE(text.find("This report generated on 9/5/1993"), std::string::npos);
}

TEST_F(ExpandedReportTest, PageBreakFollowsTheFiftiethCountedLine) {
  // Up to gr1's label 13 lines are counted after the heading; 37 classes
  // of the first grade bring the count to 56.
  SchoolCalendarTable cal = test::SampleCalendar();
  // The 13 lines up to the first grade's label and these 37 class lines make 50, so the page is
  // full exactly when the last class is printed.
  for (int i = 1; i <= 37; ++i)
    test::WriteTestClass("C" + std::to_string(i) + ".GR1", {{"ADAMS", "AL", "M", "N", ""}}, &cal);
  keys(September());
  ExpandedMonthlyReport(FifthOfSeptember());
  const std::string& b = printer->bytes;
  size_t ff = b.find(test::kFormFeed);
  ASSERT_NE(ff, std::string::npos);
  std::string page1 = b.substr(0, ff);
  size_t lines = 0;
  // Counts line ends, stepping two characters past each one found. The five heading lines are on
  // top of the 50.
  for (size_t p = page1.find("\r\n"); p != std::string::npos; p = page1.find("\r\n", p + 2)) ++lines;
  EXPECT_EQ(lines, 5u + 50u);
  // The last line of page one is a class line, and page two starts with the heading.
  EXPECT_EQ(page1.substr(page1.size() - 12), "  100.0000\r\n");
  // The form feed sequence is three bytes long, so the second page starts at ff + 3.
  EXPECT_EQ(b.substr(ff + 3, test::Printed(Heading("09/01/93 THROUGH 09/07/93")).size()),
            test::Printed(Heading("09/01/93 THROUGH 09/07/93")));
  EXPECT_NE(b.find("seCond grade      \r\n", ff), std::string::npos);
  EXPECT_NE(b.find("     TOTALS  -----> " "    37", ff), std::string::npos);
}

// 700 first-grade classes of 48 boys and 2 girls: a group and a district
// of 33,600 boys, past what 16 bits hold. The classes are hard links to one
// class file and its calendar.
TEST_F(ExpandedReportTest, HeadCountsOfALargeDistrictAreWhole) {
  SchoolCalendarTable cal = test::SampleCalendar();
  std::vector<test::Pupil> pupils;
  for (int i = 0; i < 50; ++i)
    pupils.push_back({"PUPIL" + std::to_string(i), "P", i < 48 ? "M" : "F", "N", ""});
  test::WriteTestClass("C0.GR1", pupils, &cal);
  for (int i = 1; i < 700; ++i) {
    std::string name = "C" + std::to_string(i);
    // A hard link gives the class another name without another copy of its data. The calendar is
    // linked under the matching name, as each class looks for its own.
    std::filesystem::create_hard_link("C0.GR1", name + ".GR1");
    std::filesystem::create_hard_link("C0.CR1", name + ".CR1");
  }
  keys(September());
  ExpandedMonthlyReport(FifthOfSeptember());
  // 250 enrollment days a class (50 students, 5 days): 700 classes, 175,000.
  const std::string figures = " 33600" "  1400" "  35000" "  175000.0" "       0.0" "  100.0000";
  const std::string& b = printer->bytes;
  EXPECT_NE(b.find("\r\nsub-totals   -----> " + figures + "\r\n"), std::string::npos);
  EXPECT_NE(b.find("\r\n     TOTALS  -----> " + figures + "\r\n"), std::string::npos);
}

TEST_F(ExpandedReportTest, PrinterNotReadyPrintsNothing) {
  test::WriteSampleDistrict();
  printer->status = 0x98;
  keys(September());
  keys({key::Space});
  ExpandedMonthlyReport(FifthOfSeptember());
  // The one queued space answers this message, and the report ends without sending even its
  // heading.
  EXPECT_TRUE(seenOnScreen(" PRINTER ERROR. CHECK IT OUT! "));
  EXPECT_EQ(printer->bytes, "");
}

TEST_F(ExpandedReportTest, WaitsWhileThePrinterIsBusyAtTheEnd) {
  // The first status lets the report start, and the three busy ones are met at its end. An empty
  // queue afterwards shows that the report asked again each time until the printer was free.
  printer->statusQueue = std::string("\x90\x10\x10\x10", 4);
  keys(September());
  ExpandedMonthlyReport(FifthOfSeptember());
  EXPECT_EQ(printer->statusQueue, "");
  EXPECT_EQ(printer->bytes.substr(printer->bytes.size() - 3), test::kFormFeed);
}

TEST_F(ExpandedReportTest, HeadingDatesWithoutAFirstGradeClass) {
  SchoolCalendarTable cal = test::SampleCalendar();
  SchoolCalendarTable other = test::CalendarOfDates({"09/08/93", "09/09/93", "10/01/93"});
  SchoolCalendarTable noSeptember = test::CalendarOfDates({"10/01/93"});
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, const SchoolCalendarTable*>> classes;
    // The dates come from a first-grade class when it has the month. Otherwise they come from the
    // first class in grade order that has it, so a GR2 is taken before a GR8 written earlier. When
    // none has it, each date is eight spaces, which keeps the heading's width.
    std::string first, last;
  } cases[] = {
      {"a first-grade class", {{"B.GR2", &other}, {"A.GR1", &cal}}, "09/01/93", "09/07/93"},
      {"no first grade: the first class in grade order",
       {{"B.GR8", &cal}, {"A.GR2", &other}}, "09/08/93", "09/09/93"},
      {"first grade without the month", {{"A.GR1", &noSeptember}, {"B.GR3", &other}},
       "09/08/93", "09/09/93"},
      {"first grade without its calendar", {{"A.GR1", nullptr}, {"B.GKA", &other}},
       "09/08/93", "09/09/93"},
      {"no class has the month", {{"A.GR1", &noSeptember}}, Spaces(8), Spaces(8)},
      {"no classes", {}, Spaces(8), Spaces(8)},
  };
  for (const Case& c : cases) {
    // The cases share one folder, so the classes and calendars of the case before must go, or they
    // could supply the dates.
    for (const std::string& f : FindFiles("*.*")) std::remove(f.c_str());
    // A null calendar writes the class without one. No pupils are needed, because the dates come
    // from calendars alone.
    for (const auto& [name, calendar] : c.classes) test::WriteTestClass(name, {}, calendar);
    auto [first, last] = MonthDates(9);
    EXPECT_EQ(first, c.first) << c.what;
    EXPECT_EQ(last, c.last) << c.what;
  }
}

TEST(ExpandedLines, ClassPercentages) {
  struct Case {
    double enrolled, absent, yearEnrolled;
    std::string average;
  } cases[] = {
      {20.0, 1.5, 30.0, "   92.5000"},
      {20.0, 0, 20.0, "  100.0000"},
      {3.0, 1.0, 3.0, "   66.6667"},
      {0, 0, 10.0, "    0.0000"},    // nothing enrolled this month
      {20.0, 1.5, 0, "    0.0000"},   // nor in the year to date
  };
  for (const Case& c : cases) {
    ClassCount count;
    count.month.enrolled = c.enrolled;
    count.month.absent = c.absent;
    count.year.enrolled = c.yearEnrolled;
    // The average starts at 59, after columns of 20, 6, 6, 7, 10 and 10 characters.
    EXPECT_EQ(ExpandedClassLine("SMITH.GR1", count).substr(59), c.average)
        << c.enrolled << " " << c.absent;
  }
}

TEST(ExpandedLines, WideValuesAndLabelsAreWrittenInFull) {
  // A label of 25 characters is kept whole and moves the columns after it five places to the
  // right.
  EXPECT_EQ(ExpandedDataLine("/home/office/rq/SMITH.GR1", 1, 2, 3, 0, 100),
            "/home/office/rq/SMITH.GR1" "     1" "     2" "      3" "       3.0" "       0.0"
            "  100.0000");
  // The total of boys and girls is not passed in but added up for the line: 123456 + 7 gives
  // 123463.
  EXPECT_EQ(ExpandedDataLine("X", 123456, 7, 123456789.5, 0, 0).substr(20),
            "123456" "     7" " 123463" "123456789.5" "       0.0" "    0.0000");
  // Numbers as wide as their columns or wider run together without a space: 7, 8 and 8 digits make
  // the 23 characters compared.
  EXPECT_EQ(ExpandedDataLine("X", 1234567, 98765432, 0, 0, 0).substr(20, 23),
            "1234567" "98765432" "99999999");
}

TEST(ExpandedLines, GroupsOfGradeLevels) {
  // Grades count from 1 in the order of the printed labels: 3 to 5 are the kindergartens, 6 to 12
  // pre-first to sixth grade, and 13 and 16 the special education groups.
  int expected[] = {1, 2, 3, 3, 3, 4, 4, 4, 4, 4, 4, 4, 5, 6, 6, 7};
  for (int g = 1; g <= 16; ++g) EXPECT_EQ(GroupOfGrade(g), expected[g - 1]) << g;
}

TEST(ExpandedLines, GenerationDateHasNoLeadingZeros) {
  EXPECT_EQ(GenerationDateLine({1993, 9, 5}), Spaces(22) + "This report generated on 9/5/1993");
  EXPECT_EQ(GenerationDateLine({2024, 12, 31}), Spaces(22) + "This report generated on 12/31/2024");
}

}  // namespace
}  // namespace rq

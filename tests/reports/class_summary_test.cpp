// The class summary: its lines, the preview, the question and the printout.
#include <gtest/gtest.h>

#include "platform/console/keys.h"
#include "reports/class_summary.h"
#include "reports/report_procedures.h"
#include "reports/sample_district.h"
#include "reports/summary_lines.h"

namespace rq {
namespace {

using test::Spaces;

// Checks the class summary at two levels. The screen tests queue a whole session of keys, run
// ClassSummaryFlow to its end, then look at the screens it passed through and the bytes the
// printer received; a key too few or too many would shift every later answer. The other tests
// build a class in memory and check the report lines, their shortening for the preview and the
// page breaks without the pickers. DownPresses makes the keys for one list choice, and
// SmithSeptember holds the full printout that several tests share.
std::vector<int> DownPresses(int n, int then = key::Enter) {
  std::vector<int> k(static_cast<size_t>(n), key::Down);
  k.push_back(then);
  return k;
}

// The summary of SMITH.GR1 for September, as printed.
std::vector<std::string> SmithSeptember() {
  // The date grid starts after 20 columns, under the name, sex and status that fill the same width
  // in a student's line; the totals are indented by 25.
  std::string d = Spaces(20);
  std::string t = Spaces(25);
  // The totals follow from the three student lines: 5.0 + 5.0 + 0.0 days enrolled make 10.0, and
  // less ADAMS's 1.5 absences 8.5 were attended. COOK, with F on all five days, adds no days and
  // is not among the males, so that count is 1. In all there are 11 heading lines, one for each
  // student and 19 below them, here 33.
  return {
      Spaces(20) + "    Rollquill V1.04a",
      Spaces(15) + " Class Summary Report for Sep 93  SMITH - First grade       ",
      Spaces(23),
      d + "|0|0|0|0|0| e  |  a |  |",
      d + "|9|9|9|9|9| n  |  b | t|",
      d + "|/|/|/|/|/| r  |  s | a|",
      d + "|0|0|0|0|0| o  |  e | r|",
      d + "|1|2|3|6|7| l  |  n | d|",
      d + "|/|/|/|/|/| l  |  c | i|",
      d + "|9|9|9|9|9| e  |  e | e|",
      d + "|3|3|3|3|3| d  |  s | s|",
      "ADAMS, AMY      " " F N|" "A|T| |F| |" " 5.0| 1.5| 1|",
      "BAKER, BOB      " " M N|" " | | | | |" " 5.0| 0.0| 0|",
      "COOK, CARL      " " M T|" "F|F|F|F|F|" " 0.0| 0.0| 0|",
      Spaces(23),
      t + "Monthly Student Enrollment Days = " "     10.0",
      t + "Monthly Student Attendance Days = " "      8.5",
      t + "Monthly Student Absences        = " "      1.5",
      t + "Monthly Student Tardies         = " "        1",
      t + "Males in class                  = " "        1",
      t + "Females in class                = " "        1",
      t + "Transfers In - Within District  = " "        0",
      t + "Transfers In - Outside District = " "        0",
      t + "Transfers Out - In District     = " "        0",
      t + "Transfers Out - Out of District = " "        0",
      Spaces(25),
      t + "Year-to-Date Enrollment Days  = " "   14.0",
      t + "Year-to-Date Attendance Days  = " "   12.5",
      t + "Year-to-Date Absences         = " "    1.5",
      t + "Year-to-Date Tardies          =   " "    1",
      Spaces(15),
      Spaces(15),
      Spaces(15),
  };
}

class ClassSummaryTest : public test::ScreenTest {
 protected:
  void SetUp() override {
    // This override replaces the base's SetUp, so the base must be called by hand.
    ScreenTest::SetUp();
    test::WriteSampleDistrict();
  }
  // Month, grade level (by its position) and the class (by its position
  // after ".." in the browser).
  void choose(int month, int grade, int classPosition) {
    // Lists open on their first entry, so position n takes n - 1 Downs: choose(9, 7, 1) queues
    // eight Downs and Enter, then six and Enter, then one and Enter.
    keys(DownPresses(month - 1));
    keys(DownPresses(grade - 1));
    // No 1 is taken off here, since \"..\" stands above the first class.
    keys(DownPresses(classPosition));
  }
  // One Esc for each picker still open: class, grade level, month. Without them the flow would go
  // on waiting for keys.
  void leave() { keys({key::Esc, key::Esc, key::Esc}); }
};

TEST_F(ClassSummaryTest, PrintsTheClassByteForByte) {
  choose(9, 7, 1);
  keys({key::Esc, 'Y'});  // close the preview, print
  leave();
  ClassSummaryFlow();
  // Compares everything sent to the printer, so a stray byte before, between or after the lines
  // fails too, as does a second form feed.
  EXPECT_EQ(printer->bytes, test::Printed(SmithSeptember()) + test::kFormFeed);
}

TEST_F(ClassSummaryTest, PreviewShowsShortenedLinesBetweenItsBoxes) {
  choose(9, 7, 1);
  keys({key::Esc, 'N'});
  leave();
  ClassSummaryFlow();
  EXPECT_TRUE(seenOnScreen(" Class Summary Printout Preview "));
  EXPECT_TRUE(seenOnScreen(" You may then print the Summmary "));
  EXPECT_TRUE(seenOnScreen("\xB3         ~     Rollquill V1.04a"));
  // The literal is split because a hex escape runs on through every hex digit after it: unsplit,
  // the A, D and A of ADAMS would be read as part of the number.
  EXPECT_TRUE(seenOnScreen("\xB3" "ADAMS, AM~N|A|T| |F| | 5.0| 1.5| 1|"));
  EXPECT_TRUE(seenOnScreen("Print this report?N"));
  EXPECT_EQ(printer->bytes, "");
}

// Declining the first printout returns to the class list, where the same class is chosen again. If
// the counts were carried over, the second run would print 20.0 enrollment days instead of 10.0.
TEST_F(ClassSummaryTest, TheSameClassTwiceStartsFromZero) {
  choose(9, 7, 1);
  keys({key::Esc, 'N'});
  keys(DownPresses(1));  // the same class again
  keys({key::Esc, 'Y'});
  leave();
  ClassSummaryFlow();
  EXPECT_EQ(printer->bytes, test::Printed(SmithSeptember()) + test::kFormFeed);
}

TEST_F(ClassSummaryTest, TransfersReachTheirOwnLines) {
  struct Case {
    int grade;
    std::vector<std::string> lines;  // the transfer lines, in order
  } cases[] = {
      {8, {"        1", "        0", "        1", "        0"}},  // JONES.GR2: R and U
      {3, {"        0", "        1", "        0", "        0"}},  // TOTS.GKA: Y
  };
  for (const Case& c : cases) {
    // Both cases share one printer, so the first report must go before the second is searched.
    printer->bytes.clear();
    choose(9, c.grade, 1);
    keys({key::Esc, 'Y'});
    leave();
    ClassSummaryFlow();
    for (size_t i = 0; i < c.lines.size(); ++i) {
      static const char* labels[] = {
          "Transfers In - Within District  = ", "Transfers In - Outside District = ",
          "Transfers Out - In District     = ", "Transfers Out - Out of District = "};
      // The search takes in the margin and the line end, so a count matches only as the whole rest
      // of its own label's line.
      EXPECT_NE(printer->bytes.find(Spaces(25) + labels[i] + c.lines[i] + "\r\n"),
                std::string::npos)
          << "grade " << c.grade << " " << labels[i];
    }
  }
}

TEST_F(ClassSummaryTest, PrinterNotReadyShowsItsStateAtColumn27) {
  printer->status = 0x80;  // off line
  choose(9, 7, 1);
  keys({key::Esc, 'Y', key::Space});
  leave();
  ClassSummaryFlow();
  EXPECT_EQ(printer->bytes, "");
  bool atColumn27 = false;
  // A kept screen has 81 bytes to a row, 80 columns and a line end, so 11 * 81 + 26 is row 12,
  // column 27. The message is 20 characters long with its spaces.
  for (const std::string& s : backend.screensAtKeys())
    if (s.compare(11 * 81 + 26, 20, " PRINTER IS OFFLINE ") == 0) atColumn27 = true;
  EXPECT_TRUE(atColumn27);
}

TEST_F(ClassSummaryTest, MonthWithoutSchoolDaysGoesBackToTheClassPicker) {
  // December has no school days in the sample calendar. No preview opens, so no Esc or answer to
  // the print question is queued, only the key for the message.
  choose(12, 7, 1);
  keys({key::Space});  // the message
  leave();
  ClassSummaryFlow();
  EXPECT_TRUE(seenOnScreen(" No school days found for this month "));
  EXPECT_FALSE(seenOnScreen(" Class Summary Printout Preview "));
  EXPECT_EQ(printer->bytes, "");
}

TEST_F(ClassSummaryTest, MissingCalendarIsAMonthWithoutSchoolDays) {
  // Removed by bare name, as the sample district lies in the current directory.
  std::remove("SMITH.CR1");
  choose(9, 7, 1);
  keys({key::Space, key::Space, key::Space});  // two "No such file found", the message
  leave();
  ClassSummaryFlow();
  EXPECT_TRUE(seenOnScreen("No such file found"));
  EXPECT_TRUE(seenOnScreen(" No school days found for this month "));
  EXPECT_EQ(printer->bytes, "");
}

TEST_F(ClassSummaryTest, CorruptClassFileAbortsWithoutCounting) {
  std::string bytes = test::ReadFile("SMITH.GR1");
  // The cut falls between two records, so the file is short but its last record is whole.
  test::WriteFile("SMITH.GR1", bytes.substr(0, 49 * StudentRecord::kSize));
  choose(9, 7, 1);
  keys({key::Space, key::Space, key::Space});  // incomplete file, backup, corrupt
  leave();
  ClassSummaryFlow();
  EXPECT_TRUE(seenOnScreen(" Corrupt File - Aborting Process "));
  EXPECT_FALSE(seenOnScreen(" Class Summary Printout Preview "));
}

// Lines built from a roster of n students.
std::vector<std::string> LinesFor(int students, int days) {
  std::vector<std::string> dates;
  // The dates run on from 03/01/94 without a gap, weekends included. The zero is added up to the
  // ninth, so i = 8 gives 03/09/94 and i = 9 gives 03/10/94.
  for (int i = 0; i < days; ++i)
    dates.push_back("03/" + std::string(i < 9 ? "0" : "") + std::to_string(i + 1) + "/94");
  SchoolCalendarTable cal = test::CalendarOfDates(dates);
  std::vector<test::Pupil> pupils;
  // Every pupil has a T on each day, which makes the expected columns plain: all days enrolled, no
  // absences and as many tardies as days.
  for (int i = 0; i < students; ++i)
    pupils.push_back({"PUPIL" + std::to_string(i + 1), "P", "F", "N", std::string(days, 'T')});
  ClassRosterTable roster = test::RosterOf(pupils);
  ClassCount count = CountClassMonth(roster, MonthRange{1, days}, 1.0);
  return SummaryLines(count, roster, cal, 3, "ROOM - First grade       ");
}

TEST(SummaryLines, TwentyThreeDaysFillTheGridToEightyColumns) {
  std::vector<std::string> lines = LinesFor(2, 23);
  ASSERT_EQ(lines.size(), 32u);
  // These are the eight date rows and the two pupils. 21 columns of name, sex and status, 23 days
  // of two columns and 13 of totals make exactly 80.
  for (size_t i = 3; i < 13; ++i) EXPECT_EQ(lines[i].size(), 80u) << "line " << i + 1;
  EXPECT_EQ(lines[11], "PUPIL1, P        F N|" + [] {
    std::string s;
    for (int i = 0; i < 23; ++i) s += "T|";
    return s;
  }() + "23.0| 0.0|23|");
  // The month's last entry gives the year.
  EXPECT_EQ(lines[1].substr(15, 34), " Class Summary Report for Mar 94  ");
}

TEST(SummaryLines, LongerGridLinesAreCutAtEighty) {
  std::vector<std::string> lines = LinesFor(1, 25);
  EXPECT_EQ(lines[3].size(), 80u);
  EXPECT_EQ(lines[11].size(), 80u);
  // With 25 days the line would be 21 + 50 + 13 = 84 long, so the last four characters, \"|25|\",
  // are lost.
  EXPECT_EQ(lines[11].substr(69), "T|25.0| 0.0");
}

TEST(SummaryLines, NoStudentsGivesHeadingThenSeparator) {
  std::vector<std::string> lines = LinesFor(0, 5);
  ASSERT_EQ(lines.size(), 30u);
  // With no student lines the separator comes straight after the 11 heading lines, and the totals
  // are still written, as zeros.
  EXPECT_EQ(lines[11], Spaces(23));
  EXPECT_EQ(lines[12], Spaces(25) + "Monthly Student Enrollment Days = " "      0.0");
}

// Nine characters are kept, the next ten become one tilde whether they are there or not, and the
// result stops at 75, the inner width of the preview box: 9 + 1 + 65 in the last case.
TEST(SummaryLines, PreviewFoldsColumnsTenToNineteen) {
  struct Case {
    std::string line, shown;
  } cases[] = {
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "ABCDEFGHI~TUVWXYZ"},
      {Spaces(15), Spaces(9) + "~"},
      {"", "~"},
      {std::string(9, 'a') + std::string(10, 'b') + std::string(80, 'c'),
       std::string(9, 'a') + "~" + std::string(65, 'c')},
  };
  for (const Case& c : cases) EXPECT_EQ(PreviewLine(c.line), c.shown) << c.line;
}

class SummaryPagesTest : public test::ScreenTest {};

TEST_F(SummaryPagesTest, ThirtyStudentsPrintOnOnePage) {
  std::vector<std::string> lines = LinesFor(30, 5);
  ASSERT_EQ(lines.size(), 60u);
  PrintJob job("");
  // 30 students make 60 lines, the most these tests expect on a single page.
  PrintSummaryLines(job, lines, 30);
  EXPECT_EQ(printer->bytes, test::Printed(lines) + test::kFormFeed);
}

TEST_F(SummaryPagesTest, ThirtyOneStudentsBreakBeforeTheTwentySeventh) {
  std::vector<std::string> lines = LinesFor(31, 5);
  ASSERT_EQ(lines.size(), 61u);
  // The first page ends after 11 + 26 = 37 lines. The second repeats the 11 heading lines and goes
  // on with the last five students and the 19 lines below them.
  std::vector<std::string> page1(lines.begin(), lines.begin() + 37);  // heading, 26 students
  std::vector<std::string> heading(lines.begin(), lines.begin() + 11);
  std::vector<std::string> rest(lines.begin() + 37, lines.end());
  // Checks the split itself first, so that a changed line count shows up here and not as a long
  // mismatch of printer bytes.
  ASSERT_EQ(rest.front().substr(0, 8), "PUPIL27,");
  ASSERT_EQ(rest.size(), 5u + 1 + 10 + 1 + 4 + 3);
  PrintJob job("");
  PrintSummaryLines(job, lines, 31);
  EXPECT_EQ(printer->bytes, test::Printed(page1) + test::kFormFeed + test::Printed(heading) +
                                test::Printed(rest) + test::kFormFeed);
}

}  // namespace
}  // namespace rq

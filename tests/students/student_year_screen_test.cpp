// One student's year: the figures as student_year.csv gives them for the
// same folder (a half-day class and a transferred student among them), the
// screen as a whole, its printout, and the grid it opens.
#include "students/student_year_screen.h"

#include <gtest/gtest.h>

#include "data/calendar_file.h"
#include "export/export_fixtures.h"
#include "print/number_format.h"
#include "records/journal.h"
#include "students/student_year_figures.h"
#include "reports/class_count.h"
#include "reports/summary_lines.h"
#include "students_fixture.h"
#include "support/screen_picture.h"

namespace rq::test {
namespace {

// Checks one student's counted year against two other counts of the same class files, the exported
// csv and the monthly class summary, so that the three cannot drift apart unnoticed. Figures are
// turned into text with one decimal before they are compared, which makes the comparison one of
// what a reader would see. The later tests drive the screen itself with queued keys: its picture,
// its printout, and an edit made in the month's grid that must reach the file and come back in the
// figures.
class StudentYearScreen : public StudentsFlow {
 protected:
  const DayNumber kToday = DayNumberOfDate(1993, 10, 6);
};

// The csv's enrollment days, absences, tardies, percentage and chronic mark.
std::vector<std::string> CsvFigures(const CsvRows& rows, const std::string& file, int slot) {
  // A row is picked by class file (column 0) and slot (column 2), as a name may occur twice. The
  // heading row is passed over because its first field is no class file. When no row fits, the
  // empty result cannot equal the five figures of Shown, so a student missing from the csv fails
  // the comparison.
  for (const auto& r : rows)
    if (r[0] == file && r[2] == std::to_string(slot))
      return {r[7], r[8], r[9], r[10], r[11]};
  return {};
}

std::vector<std::string> Shown(const StudentYear& y) {
  // The order and the one decimal must stay those of the csv columns 7 to 11, since the two
  // vectors are compared element by element.
  return {FormatNumber(y.enrolled, 1, 1), FormatNumber(y.absent, 1, 1), std::to_string(y.tardies),
          FormatNumber(y.percentPresent(), 1, 1), y.chronic() ? "yes" : "no"};
}

TEST_F(StudentYearScreen, FiguresEqualTheExportsStudentYearForEachMonthAndTheYearToDate) {
  const struct {
    const char* file;
    int slot;
  } students[] = {{"SMITH.GR1", 1}, {"JONES.GKA", 2}, {"LEE.GR2", 3}};
  for (int month : {9, 10, 0}) {
    ExportOptions o;
    o.month = month;
    o.today = kToday;
    ASSERT_EQ(ExportWith(o).code, kExportDone);
    // Read again for each month, since each export writes its figures to the same path.
    const CsvRows rows = CsvRowsOf("export/student_year.csv");
    for (const auto& s : students) {
      SCOPED_TRACE(std::string(s.file) + " month " + std::to_string(month));
      const StudentYearFigures f = CountStudentYear(s.file, ClassInFile(s.file), s.slot,
                                                    CalendarInFile(ClassCalendarName(s.file)), kToday);
      // Stops the test before the indexing below could reach past a shorter list.
      ASSERT_EQ(f.months.size(), 12u);
      // The months run in school-year order, so September is index 0 and October index 1. Month 0
      // stands for the year to date, which is kept apart from the twelve.
      const StudentYear& y = month == 0 ? f.yearToDate : f.months[month == 9 ? 0 : 1].figures;
      EXPECT_EQ(Shown(y), CsvFigures(rows, s.file, s.slot));
    }
  }
  // The figures the cases stand for, by hand: a full day, a morning and
  // two more full days absent in 26 days; a half-day class's four full
  // days count two; the days before the transfer in are not enrolled.
  const StudentYearFigures adams =
      CountStudentYear("SMITH.GR1", ClassInFile("SMITH.GR1"), 1, WeekdayCalendar(), kToday);
  // September has 22 weekdays and October 4 up to the 6th, which makes 26. Absent are 1 + 0.5 + 1
  // + 1 = 3.5 days, so 22.5 / 26 = 86.5 percent present.
  EXPECT_EQ(Shown(adams.yearToDate), (std::vector<std::string>{"26.0", "3.5", "1", "86.5", "yes"}));
  const StudentYearFigures zimmer =
      CountStudentYear("JONES.GKA", ClassInFile("JONES.GKA"), 2, WeekdayCalendar(), kToday);
  // Half weight applies to both sides: 22 days count 11 and four absences count 2, so 9 / 11 =
  // 81.8 percent present.
  EXPECT_EQ(Shown(zimmer.months[0].figures), (std::vector<std::string>{"11.0", "2.0", "0", "81.8", "yes"}));
  const StudentYearFigures carl =
      CountStudentYear("LEE.GR2", ClassInFile("LEE.GR2"), 3, WeekdayCalendar(), kToday);
  // The five Y days are taken off the enrollment, 22 - 5 = 17, and are not counted as absences, so
  // he stays at 100 percent.
  EXPECT_EQ(Shown(carl.months[0].figures), (std::vector<std::string>{"17.0", "0.0", "0", "100.0", "no"}));
}

// The Class Summary of each month lists every student's enrollment days,
// absences and tardies at its line's end; the year's months show the same.
TEST_F(StudentYearScreen, EachMonthEqualsTheClassSummarysLineOfTheStudent) {
  const struct {
    const char* file;
    int slot;
  } students[] = {{"SMITH.GR1", 1}, {"JONES.GKA", 2}, {"LEE.GR2", 3}};
  // The columns are padded on the left, so leading blanks are all that has to go. A field of
  // blanks alone becomes empty, as the search then returns npos and everything is erased.
  auto trimmed = [](std::string t) {
    t.erase(0, t.find_first_not_of(' '));
    return t;
  };
  for (const auto& s : students) {
    const ClassRosterTable roster = ClassInFile(s.file);
    const SchoolCalendarTable calendar = CalendarInFile(ClassCalendarName(s.file));
    const StudentYearFigures year = CountStudentYear(s.file, roster, s.slot, calendar, kToday);
    for (const MonthOfYear& m : year.months) {
      SCOPED_TRACE(std::string(s.file) + " month " + std::to_string(m.month));
      // The summary is counted over the very range the year used for this month and with the
      // class's own weight for a full day; another range or weight would give other figures for
      // JONES.GKA.
      const ClassCount count = CountClassMonth(roster, m.range, FullDayWeight(s.file));
      std::string line;
      // The student's line is known by its beginning, the same text the pick list shows for the
      // record. A line shorter than that text compares unequal.
      for (const std::string& l : SummaryLines(count, roster, calendar, m.month, "x"))
        if (l.compare(0, PickListLine(roster[s.slot]).size(), PickListLine(roster[s.slot])) == 0) line = l;
      ASSERT_FALSE(line.empty());
      // "...|22.0| 1.5| 1|": the last three fields.
      std::vector<std::string> fields;
      // Works from the right, so the columns before the last three do not matter. On "|22.0| 1.5|
      // 1|" it starts at the closing bar, takes "1", then "1.5", then "22.0", and puts each in
      // front of the others, which leaves them in reading order. The bar that opened one field
      // closes the next.
      for (size_t end = line.rfind('|'), at; fields.size() < 3; end = at) {
        at = line.rfind('|', end - 1);
        fields.insert(fields.begin(), trimmed(line.substr(at + 1, end - at - 1)));
      }
      EXPECT_EQ(fields, (std::vector<std::string>{FormatNumber(m.figures.enrolled, 1, 1),
                                                  FormatNumber(m.figures.absent, 1, 1),
                                                  std::to_string(m.figures.tardies)}));
    }
  }
}

// The columns are days of the month, not slots: the fixture's codes in slots 2, 4 and 6 stand
// under the 2nd, 6th and 8th of September, with the weekend between them. October shows its whole
// 21 days although today is the 6th; just the last row stops at today, 22 + 4 = 26. Absences of
// 6.8 and 9.5 percent leave the months unmarked, while 13.5 percent marks the year to date as
// Chronic. The colour block has the highlight on September, the first month.
const ScreenPicture kYearScreen{{
    "              ╔═════════════════════════════════════════════════╗               ",
    "              ║               One Student's Year                ║               ",
    "              ╚═════════════════════════════════════════════════╝               ",
    "  ADAMS, AMY   Class: SMITH.GR1   Sex: F                                        ",
    "  Parent: PAT ADAMS   Phone: 555-1234                                           ",
    "                                                                                ",
    "               1111111111222222222233      Days              Attendance         ",
    "      1234567890123456789012345678901  Enrolled  Absent Tardy Percent           ",
    "  Sep  F   A T                           22.0     1.5     1    93.2             ",
    "  Oct F  F                               21.0     2.0     0    90.5             ",
    "  Nov                                    22.0     0.0     0   100.0             ",
    "  Dec                                    23.0     0.0     0   100.0             ",
    "  Jan                                    21.0     0.0     0   100.0             ",
    "  Feb                                    20.0     0.0     0   100.0             ",
    "  Mar                                    23.0     0.0     0   100.0             ",
    "  Apr                                    21.0     0.0     0   100.0             ",
    "  May                                    22.0     0.0     0   100.0             ",
    "  Jun                                    22.0     0.0     0   100.0             ",
    "  Jul                                    21.0     0.0     0   100.0             ",
    "  Aug                                    16.0     0.0     0   100.0             ",
    "  Year to date                           26.0     3.5     1    86.5  Chronic    ",
    "                                                                                ",
    "              ╔═════════════════════════════════════════════════╗               ",
    "              ║    Enter Grid   F Form   P Print   ESC Quit     ║               ",
    "              ╚═════════════════════════════════════════════════╝               ",
}, {
    "..............hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh...............",
    "..............hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh...............",
    "..............hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh...............",
    "................................................................................",
    "................................................................................",
    "................................................................................",
    "................................................................................",
    "................................................................................",
    ".hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh.",
    "................................................................................",
    "................................................................................",
    "................................................................................",
    "................................................................................",
    "................................................................................",
    "................................................................................",
    "................................................................................",
    "................................................................................",
    "................................................................................",
    "................................................................................",
    "................................................................................",
    "................................................................................",
    "................................................................................",
    "..............hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh...............",
    "..............hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh...............",
    "..............hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh...............",
}};

TEST_F(StudentYearScreen, TheWholeScreenWithTheHighlightedMonth) {
  takePictureWhen("One Student's Year");
  keys({key::Esc});
  ShowStudentYear("SMITH.GR1", 1, kToday);
  EXPECT_TRUE(SamePicture(kYearScreen, picture()));
}

TEST_F(StudentYearScreen, PrintsTheYearAsOnePageOfOneJob) {
  // The small letter works as well as the P shown in the key bar. Nothing asks for a confirmation
  // here, so ESC already leaves the year.
  keys({'p', key::Esc});
  ShowStudentYear("SMITH.GR1", 1, kToday);
  EXPECT_EQ(printer->jobs, 1);
  const std::string& out = printer->bytes;
  // Each text begins with the line break before it, which ties it to the start of a printed line.
  // The paper has one blank less at the left than the screen.
  EXPECT_NE(out.find("\r\n                          Student Attendance Record\r\n"), std::string::npos);
  EXPECT_NE(out.find("\r\n ADAMS, AMY   Class: SMITH.GR1   Sex: F"), std::string::npos);
  EXPECT_NE(out.find("\r\n Oct F  F                               21.0     2.0     0    90.5"),
            std::string::npos);
  EXPECT_NE(out.find("\r\n Year to date                           26.0     3.5     1    86.5  Chronic"),
            std::string::npos);
  // One page: a single form feed, at the end.
  EXPECT_EQ(out.find('\f'), out.size() - 3);
}

// Enter opens the highlighted month's grid; End saves it under the lock
// and with its journal line, and the year is counted again.
TEST_F(StudentYearScreen, TheMonthsGridChangesTheClassAndTheYearShowsIt) {
  // The year screen is closed when the call returns, so the check of the new October line needs
  // the screens kept from here on.
  backend.keepScreens(true);
  keys({key::Down, key::Enter});  // October's grid, its first day
  // The cursor starts on October 1, slot 23 after September's 22 days. Two steps right pass the
  // 4th and reach the 5th, slot 25, which was blank until now.
  keys({key::Right, key::Right, 'F', key::End});
  keys({key::Esc});
  ShowStudentYear("SMITH.GR1", 1, kToday);
  // Read back from the folder after the call, so the check covers what was saved and not what the
  // screen held.
  const ClassRosterTable after = ClassInFile("SMITH.GR1");
  EXPECT_EQ(after[1].dayCode(25), 'F');
  EXPECT_NE(ReadFile(".rq-journal.csv").find("SMITH.GR1"), std::string::npos);
  // The new F makes 3 absences in 21 days, so 18 / 21 = 85.7 percent present. October had no mark
  // at 2 days and gains one here, which shows that the mark is worked out again along with the
  // numbers.
  EXPECT_TRUE(seenOnScreen("  Oct F  FF                              21.0     3.0     0    85.7  Chronic"));
}

}  // namespace
}  // namespace rq::test

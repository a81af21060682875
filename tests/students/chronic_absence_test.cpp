// Chronic Absence: the list equals rq_export --chronic on the same folder,
// the other thresholds, the screen as a whole and the printed list.
#include "students/chronic_absence.h"

#include <gtest/gtest.h>

#include "export/export_fixtures.h"
#include "print/number_format.h"
#include "students/chronic_list.h"
#include "students_fixture.h"
#include "support/screen_picture.h"

namespace rq::test {
namespace {

// Holds the absence list against three measures: the export's own chronic list, hand-picked
// thresholds, and the exact screen and printout. The first turns the list into the export's
// wording so that the two can be compared as plain strings. The run counter is tested alone on a
// bare record, while the other tests read the fixture's class files from the current folder. Each
// of those passes the same fixed day, so the year to date ends at October 6.
class ChronicAbsenceTest : public StudentsFlow {
 protected:
  const DayNumber kToday = DayNumberOfDate(1993, 10, 6);
};

// The list in rq_export --chronic's words.
std::string InExportWords(const AbsenceList& list) {
  // The layout must match the export's output to the character, for instance "  ADAMS, AMY: absent
  // 3.5 of 26.0 days (13.5%)" under the line SMITH.GR1. The percentage is worked out here from the
  // raw figures: 3.5 * 100 / 26 = 13.46, shown as 13.5.
  std::string out;
  for (const AbsenceClass& c : list.classes) {
    out += c.classFile + "\n";
    for (const ListedAbsence& s : c.students)
      out += "  " + s.student.lastName.str() + ", " + s.student.firstName.str() + ": absent " +
             FormatNumber(s.figures.absent, 1, 1) + " of " + FormatNumber(s.figures.enrolled, 1, 1) +
             " days (" + FormatNumber(s.figures.absent * 100 / s.figures.enrolled, 1, 1) + "%)\n";
  }
  return out;
}

TEST_F(ChronicAbsenceTest, TheListEqualsTheExportsChronicListForEachSpan) {
  for (int month : {0, 9, 10}) {
    SCOPED_TRACE(month);
    ExportOptions o;
    o.month = month;
    o.today = kToday;
    o.chronic = true;
    const ExportResult r = ExportWith(o);
    ASSERT_EQ(r.code, kExportDone) << r.err;
    const AbsenceList list = ListAbsences(".", month, kToday, AbsenceThreshold{});
    const std::string listed = InExportWords(list);
    // The export ends with a count line of its own; cutting at the last "rq_export:" leaves just
    // the list for the comparison.
    EXPECT_EQ(r.out.substr(0, r.out.rfind("rq_export:")), listed);
    // Ending the text at "student" lets it match both "1 student" and "2 students".
    EXPECT_NE(r.out.find("rq_export: " + std::to_string(list.students()) + " student"),
              std::string::npos);
  }
  // The year to date holds two: a first grader and the kindergartner whose
  // four full days count two of thirteen.
  EXPECT_EQ(ListAbsences(".", 0, kToday, AbsenceThreshold{}).students(), 2u);
}

TEST_F(ChronicAbsenceTest, OtherThresholdsCountDaysOrDaysInARow) {
  struct Case {
    AbsenceThreshold t;
    std::vector<std::string> who;  // "file slot"
  } cases[] = {
      {{ThresholdKind::PercentOfDays, 14}, {"JONES.GKA 2"}},
      {{ThresholdKind::DaysAbsent, 3}, {"SMITH.GR1 1"}},
      {{ThresholdKind::DaysAbsent, 2}, {"JONES.GKA 2", "SMITH.GR1 1"}},
      // October's two full days in a row; the four of the kindergarten.
      {{ThresholdKind::DaysInARow, 2}, {"JONES.GKA 2", "SMITH.GR1 1"}},
      {{ThresholdKind::DaysInARow, 3}, {"JONES.GKA 2"}},
  };
  // Amy has 3.5 days of 26 (13.5%) and Zoe 2.0 of 13 (15.4%), so 14 percent keeps Zoe alone and 3
  // days keeps Amy alone. Two days keeps both, which shows that a figure equal to the threshold
  // counts. A run is measured in days and not in weighted days: Zoe's four half-weight days still
  // make a run of four. The names are compared in list order, so JONES.GKA must come before
  // SMITH.GR1.
  for (const Case& c : cases) {
    std::vector<std::string> who;
    for (const AbsenceClass& k : ListAbsences(".", 0, kToday, c.t).classes)
      for (const ListedAbsence& s : k.students) who.push_back(k.classFile + " " + std::to_string(s.slot));
    EXPECT_EQ(who, c.who) << ThresholdText(c.t);
  }
}

TEST(AbsentRun, DaysThatAreNotSchoolDaysDoNotEndARun) {
  StudentRecord r = NewClassSlot();
  const std::string codes = "FHFA FFF";  // a holiday inside the first run
  // Day codes are numbered from 1. Days 1 to 3 are F, H, F and give a run of 2 with the holiday
  // skipped. The blank on day 5 is a day attended and ends the run; otherwise days 6 to 8 would be
  // added to it and the answer for days 1 to 8 would be more than 3.
  for (size_t i = 0; i < codes.size(); ++i) r.setDayCode(1 + static_cast<int>(i), codes[i]);
  EXPECT_EQ(LongestAbsentRun(r, MonthRange{1, 3}, 1.0), 2);
  EXPECT_EQ(LongestAbsentRun(r, MonthRange{1, 8}, 1.0), 3);
  EXPECT_EQ(LongestAbsentRun(r, MonthRange{}, 1.0), 0);
}

// The first block is the text of the screen, the second marks its colours, with h on the title box
// and on the top row of the list. Zoe's 13.0 days are 26 school days at half weight, and her four
// absences make 2.0 in the same way.
const ScreenPicture kChronicList{{
    "              ╔═════════════════════════════════════════════════╗               ",
    "              ║                 Chronic Absence                 ║               ",
    "              ╚═════════════════════════════════════════════════╝               ",
    " For the year to date, 10% of days enrolled: 2 students                         ",
    "┌──────────────────────────────────────────────────────────────────────────────┐",
    "│JONES.GKA  gkA                                                                │",
    "│   ZIMMER, ZOE                absent   2.0 of  13.0 days   15.4%   4 in a row │",
    "│SMITH.GR1  gr1                                                                │",
    "│   ADAMS, AMY                 absent   3.5 of  26.0 days   13.5%   2 in a row │",
    "│                                                                              │",
    "│                                                                              │",
    "│                                                                              │",
    "│                                                                              │",
    "│                                                                              │",
    "│                                                                              │",
    "│                                                                              │",
    "│                                                                              │",
    "│                                                                              │",
    "│                                                                              │",
    "│                                                                              │",
    "│                                                                              │",
    "└──────────────────────────────────────────────────────────────────────────────┘",
    "                                                                                ",
    "                  Arrows, PgUp and PgDn scroll - ESC when done                  ",
    "                                                                                ",
}, {
    "..............hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh...............",
    "..............hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh...............",
    "..............hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh...............",
    "................................................................................",
    "................................................................................",
    ".hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh.",
}};

TEST_F(ChronicAbsenceTest, TheListOnScreenThenPrintedAsOneJob) {
  // Must be set before the procedure runs: the picture is taken while the list is up, and the
  // later keys close it again.
  takePictureWhen("2 students");
  keys({key::Enter, key::Enter, key::Enter});  // the year to date, 10% of days enrolled
  keys({key::Esc, 'y'});                         // the list closed, printed
  keys({key::Esc});
  ChronicAbsence(kToday);
  EXPECT_TRUE(SamePicture(kChronicList, picture()));
  EXPECT_EQ(printer->jobs, 1);
  const std::string& out = printer->bytes;
  // The printout repeats the screen's rows without the frame and ends the page with a form feed
  // right after the last student.
  EXPECT_NE(out.find("\r\nFor the year to date, 10% of days enrolled: 2 students\r\n\r\n"
                     "JONES.GKA  gkA\r\n"
                     "   ZIMMER, ZOE                absent   2.0 of  13.0 days   15.4%   4 in a row\r\n"
                     "SMITH.GR1  gr1\r\n"
                     "   ADAMS, AMY                 absent   3.5 of  26.0 days   13.5%   2 in a row\r\n"
                     "\f"),
            std::string::npos)
      << out;
}

}  // namespace
}  // namespace rq::test

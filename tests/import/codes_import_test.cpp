// Day codes in: each row set as the weekly grid sets a typed code, the
// days the grid keeps refused with its reason, and the bytes written.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "import/import_fixtures.h"

namespace rq {
namespace {

using test::Contains;
using test::ImportText;

// Builds a fresh data folder before each test, holding one class of two students. ADAMS already
// has codes on days 2 to 4 and BAKER has none, so one roster offers both free days and days with a
// code to run into.
class CodesImportTest : public test::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    ::mkdir("data", 0755);
    // A date's place in this list is its day number in setDayCode and dayCode: 09/01/26 is day 1
    // and 09/04/26 is day 4. Reordering the dates would move every expectation below.
    SchoolCalendarTable days = test::CalendarOfDates({"09/01/26", "09/02/26", "09/03/26", "09/04/26"});
    // Entry 2 a holiday, entry 3 a scheduled half day, entry 4 a transfer in.
    StudentRecord al = test::Pupil("ADAMS", "AL", "M");
    al.setDayCode(2, 'H');
    al.setDayCode(3, 'D');
    al.setDayCode(4, 'R');
    test::WriteClassFile("data/SMITH.GR1", {al, test::Pupil("BAKER", "BO")}, &days);
  }
};

constexpr const char* kHeader = "class_file,last_name,first_name,date,day_code\r\n";

// Runs each row as a preview against the same class file and looks for one expected piece of the
// output. Accepted rows show the old and new code, with a typed f becoming F; refused rows show
// the column and the reason.
TEST_F(CodesImportTest, EachRowFollowsTheWeeklyGridsRules) {
  struct Case {
    const char* row;
    const char* said;
  } cases[] = {
      {"SMITH.GR1,ADAMS,AL,2026-09-01,f", "  change: ADAMS, AL 2026-09-01 (line 2): \" \" -> \"F\"\n"},
      {"SMITH.GR1,adams,al,2026-09-03,Q", "  change: adams, al 2026-09-03 (line 2): \"D\" -> \"Q\"\n"},
      {"SMITH.GR1,ADAMS,AL,2026-09-01,B",
       "column 5 (day_code): \"B\" (Tardy on a half day) goes only onto a half day (B, D or Q)"},
      {"SMITH.GR1,ADAMS,AL,2026-09-02,F",
       "column 5 (day_code): the weekly grid keeps \"H\" (Holiday) on 2026-09-02 against \"F\""},
      {"SMITH.GR1,ADAMS,AL,2026-09-04,T",
       "the weekly grid keeps \"R\" (Transfer in within the district) on 2026-09-04"},
      {"SMITH.GR1,ADAMS,AL,2026-09-01,M", "column 5 (day_code): \"M\" is no code the weekly grid takes"},
      {"SMITH.GR1,COLE,CY,2026-09-01,F", "column 2 (last_name): unknown student: the class holds no \"COLE, CY\""},
      {"SMITH.GR1,ADAMS,AL,2026-10-01,F", "column 4 (date): 2026-10-01 is not a day of the class calendar"},
      {"SMITH.GR1,ADAMS,AL,09/01/26,F", "column 4 (date): \"09/01/26\" is no date of the form YYYY-MM-DD"},
      {"SMITH.GR1,ADAMS,AL,2026-09-01,F\r\nSMITH.GR1,ADAMS,AL,2026-09-01,T",
       "column 4 (date): a duplicate: \"ADAMS, AL\" on 2026-09-01 is also on line 2"},
  };
  // Taken before the loop and compared after it, so even the accepted rows must leave the file
  // alone.
  const std::string before = test::ReadFile("data/SMITH.GR1");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    // The last argument selects the attendance import; false keeps it a preview, so no case
    // affects the next.
    test::ImportResult r = ImportText(std::string(kHeader) + c.row + "\r\n", false, "", true);
    EXPECT_TRUE(Contains(r.out, c.said)) << r.out;
  }
  EXPECT_EQ(test::ReadFile("data/SMITH.GR1"), before);
}

TEST_F(CodesImportTest, ApplySetsTheCodesAndAgainChangesNothing) {
  // The third row gives a blank code for a day that is already blank, so it counts as unchanged: 2
  // to change, 1 unchanged.
  const std::string rows = std::string(kHeader) +
                           "SMITH.GR1,ADAMS,AL,2026-09-01,F\r\n"
                           "SMITH.GR1,BAKER,BO,2026-09-02,T\r\n"
                           "SMITH.GR1,BAKER,BO,2026-09-03, \r\n";
  test::ImportResult r = ImportText(rows, true, "", true);
  EXPECT_EQ(r.code, kImportDone) << r.out;
  EXPECT_TRUE(Contains(r.out, "SMITH.GR1: 2 days to change, 1 unchanged\n")) << r.out;
  // Read back after the import; students are numbered from 1, so ADAMS is 1 and BAKER is 2.
  ClassRosterTable expected = test::ClassInFile("data/SMITH.GR1");
  EXPECT_EQ(expected[1].dayCode(1), 'F');
  EXPECT_EQ(expected[2].dayCode(2), 'T');
  // Nothing but those two bytes moved.
  StudentRecord al = test::Pupil("ADAMS", "AL", "M");
  // Both students are rebuilt from scratch with the SetUp codes plus the two new ones, so the
  // comparison covers the whole file.
  al.setDayCode(1, 'F');
  al.setDayCode(2, 'H');
  al.setDayCode(3, 'D');
  al.setDayCode(4, 'R');
  StudentRecord bo = test::Pupil("BAKER", "BO");
  bo.setDayCode(2, 'T');
  EXPECT_EQ(test::ReadFile("data/SMITH.GR1"), test::ClassBytes(test::ClassOf({al, bo})));
  EXPECT_TRUE(Contains(test::ReadFile("data/.rq-journal.csv"), "day code,2026-09-01, ,F"));

  const std::string once = test::ReadFile("data/SMITH.GR1");
  // The same rows now match what is stored, so all 3 count as unchanged.
  r = ImportText(rows, true, "", true);
  EXPECT_TRUE(Contains(r.out, "SMITH.GR1: 0 days to change, 3 unchanged\n")) << r.out;
  EXPECT_EQ(test::ReadFile("data/SMITH.GR1"), once);
}

}  // namespace
}  // namespace rq

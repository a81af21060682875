// The real rq_export and rq_import: a district's students.csv goes out and
// comes back without changing a byte, a formula typed as a name included.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>

#include "import/import_fixtures.h"

namespace rq {
namespace {

// Runs the built programs as separate processes through the shell, finding them by the folder of
// RQ_BINARY, and judges them by exit code, captured output and the files they leave. The round
// trips export first and then import the exported students.csv, as a preview and in one case
// applied, against the folder it came from. The last test covers only the command line.
std::string FolderOf(const std::string& path) { return path.substr(0, path.rfind('/')); }
// RQ_BINARY needs a folder in its path: without a slash FolderOf returns the whole path.
const std::string kExport = FolderOf(RQ_BINARY) + "/rq_export";
const std::string kImport = FolderOf(RQ_BINARY) + "/rq_import";
const std::string kSampleMaker = FolderOf(RQ_BINARY) + "/tools/rq_make_sample";

// std::system returns a wait status, not the exit code itself, so the code has to be unpacked; a
// program ended by a signal gives -1.
int ExitCode(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }

// Every file of the folder's top level with its bytes.
std::string Files(const std::string& folder) {
  // The names go into the sum with the contents, so a renamed file shows too. The pattern * passes
  // over names starting with a dot, such as .rq-journal.csv. The folder is not quoted and so must
  // contain no spaces.
  return test::RunCommand("cd " + folder + " && for f in *; do [ -f \"$f\" ] && echo \"$f\" && cat \"$f\"; done | md5sum");
}

class RoundTripTest : public test::ScreenTest {};

TEST_F(RoundTripTest, ExportThenImportOfTheSampleDistrictChangesNothing) {
  ASSERT_EQ(std::system((kSampleMaker + " district >/dev/null").c_str()), 0);
  ASSERT_EQ(ExitCode(std::system((kExport + " --out out district >/dev/null").c_str())), 0);
  // Taken after the export, so a difference at the end can only come from the import.
  const std::string before = Files("district");
  const std::string preview = test::RunCommand(kImport + " district out/students.csv");
  EXPECT_TRUE(test::Contains(preview, "rq_import: 0 to add, 0 to change, ")) << preview;
  EXPECT_TRUE(test::Contains(preview, " 0 not in the file (kept), 0 lines refused\n")) << preview;
  EXPECT_EQ(ExitCode(std::system((kImport + " --apply district out/students.csv >/dev/null").c_str())), 0);
  EXPECT_EQ(Files("district"), before);
}

TEST_F(RoundTripTest, AFormulaTypedAsANameComesBackAsTyped) {
  ::mkdir("data", 0755);
  const SchoolCalendarTable days = test::CalendarOfDates({"09/01/26"});
  test::WriteClassFile("data/A.GR1", {test::Pupil("ADAMS", "=HYPERLINK(\"x\")")}, &days);
  ASSERT_EQ(ExitCode(std::system((kExport + " --out out data >/dev/null").c_str())), 0);
  // The export puts an apostrophe before the equals sign, and CSV doubles the quotes inside the
  // quoted field.
  EXPECT_TRUE(test::Contains(test::ReadFile("out/students.csv"), ",\"'=HYPERLINK(\"\"x\"\")\","));
  const std::string before = test::ReadFile("data/A.GR1");
  const std::string preview = test::RunCommand(kImport + " data out/students.csv");
  // Unchanged, because the import takes the apostrophe off again before it compares.
  EXPECT_TRUE(test::Contains(preview, "A.GR1: 0 to add, 0 to change, 1 unchanged")) << preview;

  // A new student under the guarded name is stored as it was typed.
  test::WriteFile("new.csv", "class_file,last_name,first_name,sex\r\nA.GR1,BAKER,\"'=HYPERLINK(\"\"x\"\")\",M\r\n");
  EXPECT_EQ(ExitCode(std::system((kImport + " --apply data new.csv >/dev/null").c_str())), 0);
  EXPECT_EQ(test::ClassInFile("data/A.GR1")[2].firstName.str(), "=HYPERLINK(\"x\")");
  EXPECT_NE(test::ReadFile("data/A.GR1"), before);
}

// What a class file can hold comes back as it is: a blank sex, a phone
// prefix without its number, and the calendar's codes and the transfers the weekly grid would not take typed
// (with a code page 437 letter and a zero byte beside them).
TEST_F(RoundTripTest, ABlankSexAndEveryCalendarCodeComeBackUnchanged) {
  ::mkdir("data", 0755);
  SchoolCalendarTable days =
      test::CalendarOfDates({"09/01/26", "09/02/26", "09/03/26", "09/04/26", "09/07/26", "09/08/26", "09/09/26",
                             "09/10/26", "09/11/26", "09/14/26", "09/15/26"});
  const char* calendarCodes = " HEWCDSK";  // by entry, from 1
  for (int i = 1; calendarCodes[i - 1]; ++i) days[i].setCode(calendarCodes[i - 1]);
  StudentRecord blank = test::Pupil("ADAMS", "AL", "");
  blank.phonePrefix.set("555");  // a prefix with no number goes out as "555"
  StudentRecord moved = test::Pupil("BAKER", "BO", "M");
  const char* codes = "FHEWCDSKRU";
  for (int i = 1; codes[i - 1]; ++i) moved.setDayCode(i, codes[i - 1]);
  moved.setDayCode(11, '\x81');
  blank.setDayCode(11, '\0');
  test::WriteClassFile("data/A.GR1", {blank, moved}, &days);
  test::WriteCalendarFile("data/A.CR1", days);
  ASSERT_EQ(ExitCode(std::system((kExport + " --out out data >/dev/null").c_str())), 0);
  ASSERT_TRUE(test::Contains(test::ReadFile("out/students.csv"), ",1,ADAMS,AL,,1 MAIN ST,")) 
      << test::ReadFile("out/students.csv");
  const std::string before = Files("data");

  struct Case {
    const char* file;
    const char* option;
    const char* totals;
  } cases[] = {
      {"out/students.csv", "", "rq_import: 0 to add, 0 to change, 2 unchanged, 0 not in the file (kept), 0 lines refused\n"},
      {"out/attendance.csv", "--attendance ", "rq_import: 0 days to change, 22 unchanged, 0 lines refused\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string preview = test::RunCommand(kImport + " " + c.option + "data " + c.file);
    EXPECT_TRUE(test::Contains(preview, c.totals)) << preview;
    EXPECT_EQ(ExitCode(std::system((kImport + " --apply " + c.option + "data " + c.file + " >/dev/null").c_str())), 0);
    EXPECT_EQ(Files("data"), before);
  }

  // A blank sex is also a value the student can be given again, and a
  // holiday that differs from the class's still meets the grid's rule.
  test::WriteFile("in.csv", "class_file,last_name,first_name,sex\r\nA.GR1,BAKER,BO,\r\nA.GR1,COLE,CY,\r\n");
  std::string said = test::RunCommand(kImport + " --apply data in.csv");
  EXPECT_TRUE(test::Contains(said, "  change: BAKER, BO (line 2): sex \"M\" -> \"\"\n")) << said;
  EXPECT_TRUE(test::Contains(said, "line 3, column 4 (sex): a new student needs a sex, M or F")) << said;
  EXPECT_EQ(test::ClassInFile("data/A.GR1")[2].sex.str(), "");
  test::WriteFile("in.csv", "class_file,last_name,first_name,date,day_code\r\nA.GR1,ADAMS,AL,2026-09-01,H\r\n");
  said = test::RunCommand(kImport + " --attendance data in.csv");
  EXPECT_TRUE(test::Contains(said, "column 5 (day_code): \"H\" (Holiday) is no code the weekly grid takes")) << said;
}

TEST_F(RoundTripTest, HelpAndABadCommandLine) {
  EXPECT_TRUE(test::Contains(test::RunCommand(kImport + " --help"),
                             "Usage: rq_import [--apply] [--calendar NAME.CAL] [DATA_FOLDER] ROSTER.csv"));
  EXPECT_EQ(ExitCode(std::system((kImport + " 2>/dev/null").c_str())), 1);
  // The message goes to standard error, which 2>&1 joins to the captured output.
  EXPECT_EQ(test::RunCommand(kImport + " --bogus x.csv 2>&1"),
            "rq_import: unknown option --bogus\nTry rq_import --help.\n");
}

}  // namespace
}  // namespace rq

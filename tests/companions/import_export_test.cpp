// Import and Export from the menu: the preview in its scrolling list, the
// question that applies it, and files, refusals and outcome the same as
// rq_import's and rq_export's on the same files.
#include "companions/import_export.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "../export/export_fixtures.h"
#include "../import/import_fixtures.h"
#include "platform/console/keys.h"
#include "support/screen_picture.h"
#include "ui/colours.h"

namespace rq {
namespace {

using test::Pupil;

// One table serves both the stored class and FALL26.CAL, so SMITH.GR1 and a class made from that
// calendar file begin with the same three days.
const SchoolCalendarTable kDays = test::CalendarOfDates({"09/01/26", "09/02/26", "09/03/26"});

const char* const kRoster =
    "class_file,last_name,first_name,sex,street,phone\r\n"
    "SMITH.GR1,COLE,CY,M,9 OAK ST,555-0142\r\n"
    "SMITH.GR9,ZED,ZOE,F,,\r\n"
    "NEW.GR2,DUNN,DI,F,,\r\n";

// The same files in the data folder (the test's own) and in copy/, where
// the companions' runs are made to compare.
class ImportExportTest : public test::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    // The expected picture holds a colour map beside its text, so colours that looked alike would
    // let a wrong one pass.
    Colours() = test::DistinctColours();
    ::mkdir("copy", 0755);
    // Both folders start from identical files; any difference found after the two runs then comes
    // from the runs themselves.
    for (const std::string dir : {".", "copy"}) {
      test::WriteClassFile(dir + "/SMITH.GR1", {Pupil("ADAMS", "AL", "M"), Pupil("BAKER", "BO")}, &kDays);
      test::WriteCalendarFile(dir + "/FALL26.CAL", kDays);
      test::WriteFile(dir + "/in.csv", kRoster);
    }
  }
};

// The totals follow from the fixture: COLE and DUNN are the 2 to add, ADAMS and BAKER the 2 kept,
// and the GR9 line the 1 refused. Text wider than the 78 columns inside the frame goes on in the
// next row, indented by four spaces.
const test::ScreenPicture kRosterPreview{{
    "              ╔═════════════════════════════════════════════════╗               ",
    "              ║        Import Roster - what would change        ║               ",
    "              ╚═════════════════════════════════════════════════╝               ",
    "┌──────────────────────────────────────────────────────────────────────────────┐",
    "│rq_import: in.csv read as UTF-8, 3 lines after the header                     │",
    "│Lines refused as they were read:                                              │",
    "│  refused: line 3, column 1 (class_file): unknown grade: the extension of     │",
    "│    SMITH.GR9 is no grade code                                                │",
    "│SMITH.GR1: 1 to add, 0 to change, 0 unchanged, 2 not in the file (kept)       │",
    "│  add: COLE, CY (line 2)                                                      │",
    "│  kept, not in the file: ADAMS, AL                                            │",
    "│  kept, not in the file: BAKER, BO                                            │",
    "│NEW.GR2 (new, from FALL26.CAL): 1 to add, 0 to change, 0 unchanged, 0 not in  │",
    "│    the file (kept)                                                           │",
    "│  add: DUNN, DI (line 4)                                                      │",
    "│rq_import: 2 to add, 0 to change, 0 unchanged, 2 not in the file (kept), 1    │",
    "│    line refused                                                              │",
    "│rq_import: nothing written (a preview); --apply writes it                     │",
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
    ".hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh.",
}};

TEST_F(ImportExportTest, TheRosterPreviewThenItsApplyEqualTheImports) {
  // Asked for ahead of the import, because the whole dialogue runs inside the one ImportFromMenu
  // call and the preview is gone when it returns.
  takePictureWhen("what would change");
  backend.keepScreens(true);
  keys({key::Enter, key::Enter});  // in.csv; FALL26.CAL for the new class
  keys({key::Esc, 'y'});           // the preview read; applied
  keys({key::Enter});
  ImportFromMenu(ImportKind::Roster);
  EXPECT_TRUE(test::SamePicture(kRosterPreview, picture()));

  // The same choices as the keys made above, given as options and pointed at copy/, so the menu's
  // results stay untouched for the comparison.
  ImportOptions o;
  o.dataFolder = "copy";
  o.file = "copy/in.csv";
  o.calendar = "copy/FALL26.CAL";
  o.apply = true;
  const test::ImportResult companion = test::ImportWith(o);
  // The refused GR9 line decides this code, even with apply set.
  EXPECT_EQ(companion.code, kImportRefused);
  for (const char* file : {"SMITH.GR1", "NEW.GR2", "NEW.CR2"})
    EXPECT_EQ(test::ReadFile(file), test::ReadFile(std::string("copy/") + file)) << file;
  // The last "rq_import:" starts the closing summary. Were there none, rfind would give npos and
  // substr would throw, failing the test.
  const std::string last = companion.out.substr(companion.out.rfind("rq_import:"));
  // The final newline is dropped and at most 60 characters are sought, short enough to stand in
  // one row before the list wraps: a 90-character line gives 60, a 40-character one gives 39.
  EXPECT_TRUE(seenOnScreen(last.substr(0, std::min<size_t>(60, last.size() - 1)))) << companion.out;
}

TEST_F(ImportExportTest, NoToThePreviewWritesNothing) {
  const std::string before = test::ReadFile("SMITH.GR1");
  // Enter takes the offered N, so this differs from the applying run in the answer alone.
  keys({key::Enter, key::Enter, key::Esc, key::Enter});  // N offered
  keys({key::Esc});                                       // out at the file browser
  ImportFromMenu(ImportKind::Roster);
  EXPECT_EQ(test::ReadFile("SMITH.GR1"), before);
  // An unchanged SMITH.GR1 would not reveal a new class written by mistake.
  EXPECT_FALSE(test::Exists("NEW.GR2"));
}

TEST_F(ImportExportTest, TheExportsFilesEqualTheCompanions) {
  // A fixed day, the last in kDays, is handed to both exports so that their files cannot differ by
  // date.
  const DayNumber today = DayNumberOfDate(2026, 9, 3);
  type("out");
  keys({key::Enter, 'n', key::Enter});
  ExportFromMenu(today);
  ExportOptions o;
  o.outFolder = "ref";
  o.today = today;
  // Without a finished reference export the comparisons below would mean nothing, so the test
  // stops here.
  ASSERT_EQ(test::ExportWith(o).code, kExportDone);
  for (const char* file : {"students.csv", "attendance.csv", "monthly.csv", "student_year.csv"})
    EXPECT_EQ(test::ReadFile(std::string("out/") + file), test::ReadFile(std::string("ref/") + file)) << file;
  // Beside the data folder, joined as the system joins names.
#ifdef _WIN32
  EXPECT_EQ(DefaultExportFolder("C:\\OFFICE\\RQ_26"), "C:\\OFFICE\\RQ_26_EXPORT");
#else
  // The suffix is added to the folder's own name, which makes a sibling and not a subfolder.
  EXPECT_EQ(DefaultExportFolder("/home/office/RQ_26"), "/home/office/RQ_26_EXPORT");
#endif
}

}  // namespace
}  // namespace rq

/*
 * Drives RunRollquill with scripted keys against a test screen and checks the choices made, the
 * screens shown, the files left and the way the program ended. The fixture's dispatcher notes a
 * choice and its directory, then calls the procedure the test registered under that number, if
 * there is one. Keys queued before run() are read ahead of its own, which finish with Attendance,
 * Quit so that the menu loop ends. Choices pile up over several runs in one test, so loops that
 * compare them clear the list. Tests in which the program must stop by itself call RunRollquill
 * directly.
 */
#include "app/program.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <map>

#include "app/dispatch.h"
#include "platform/console/console.h"
#include "platform/console/keys.h"
#include "platform/program/run_time_error.h"
#include "platform/files/kept_files.h"
#include "records/backups.h"
#include "support/test_support.h"
#include "ui/colours.h"
#include "ui/draw.h"

namespace rq {
namespace {

// Gives an empty string when the current directory can't be named, for instance because it was
// removed.
std::string CwdNow() {
  char buf[PATH_MAX];
  return ::getcwd(buf, sizeof buf) ? buf : "";
}

// Runs the program with a dispatcher that records every choice and the
// directory it was made in; procedures[choice] stands in for a procedure.
class ProgramTest : public test::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    SetDispatcher([this](int choice) {
      // Choice and directory are noted before the procedure runs, so dirs shows where the program
      // stood when it dispatched, not where the procedure went.
      choices.push_back(choice);
      dirs.push_back(CwdNow());
      if (auto it = procedures.find(choice); it != procedures.end()) it->second();
    });
  }
  void TearDown() override {
    // The dispatcher captured this fixture, so it must be taken out before the fixture is
    // destroyed.
    SetDispatcher(nullptr);
    ScreenTest::TearDown();
  }
  // The keys, then Attendance, Quit.
  int run(const std::vector<int>& k) {
    keys(k);
    type("aq");
    end = RunRollquill();
    return end.exitCode;
  }
  RunEnd end;
  std::vector<int> choices;
  std::vector<std::string> dirs;
  std::map<int, std::function<void()>> procedures;
};

TEST_F(ProgramTest, EscInBarOrPullDownShowsTheMenuAgainFromTheStart) {
  // Esc in the bar, Esc in an open pull-down; then Enter twice must open
  // the first pull-down and choose its first pick.
  EXPECT_EQ(run({key::Right, key::Esc, key::Right, key::Right, key::Down, key::Esc, key::Enter,
                 key::Enter}),
            0);
  // Each Esc arrives as choice 0. The two Enters then give 11, not a Reports pick, so the
  // highlight moved by the earlier arrows was forgotten; 13 is the closing Quit.
  EXPECT_EQ(choices, (std::vector<int>{0, 0, 11, 13}));
  // The menu stands on the shaded background with its help line.
  const std::string& first = backend.screensAtKeys().front();
  // A stored screen has 81 characters to a row, 80 cells and a separator, so row 22 starts at
  // offset 21 * 81.
  std::string r22 = first.substr(21 * 81, 80);
  EXPECT_EQ(r22.substr(31, 17), "Press F1 for Help");
  EXPECT_EQ(r22[30], '\xB1');
  EXPECT_EQ(first.substr(24 * 81, 80), std::string(80, '\xB1'));
  EXPECT_EQ(first.substr(81 + 1, 30), "Attendance  Reports  Student D");
}

TEST_F(ProgramTest, HotLettersChooseInTheStudentDataPullDown) {
  // The first letter opens a pull-down and the second picks in it: "sr" is pRint Student Data, the
  // third pick of the third pull-down, hence 33. Startup answers to t because Student Data has the
  // s. The capitals in "SI" and "sY" check that either case works.
  struct Case {
    const char* typed;
    int choice;
  } cases[] = {
      {"sr", 33}, {"sp", 32}, {"SI", 34}, {"so", 35}, {"su", 31}, {"sf", 36}, {"sY", 37}, {"tr", 42},
      {"en", 53}, {"ed", 54}, {"eb", 55}, {"uc", 61}, {"ui", 62}, {"ua", 63}, {"ue", 64}, {"rm", 22}, {"rh", 24}, {"ra", 25}, {"am", 12},
  };
  for (const auto& c : cases) {
    choices.clear();
    type(c.typed);
    EXPECT_EQ(run({}), 0);
    EXPECT_EQ(choices, (std::vector<int>{c.choice, 13})) << c.typed;
  }
}

TEST_F(ProgramTest, F1ShowsTheHighlightedPicksHelp) {
  // Texts stand centred between the window's columns 5 and 75: the
  // 38-character first line starts at column 21, one left of the screen's
  // centre, the 45-character Mass Update text at column 18.
  auto inWindow = [](size_t length) { return 5 + (71 - static_cast<int>(length)) / 2; };
  const char* transfer1 = "Use for transfer students after adding";
  const char* transfer2 = "via the UPDATE STUDENT DATA option";
  using K = std::vector<int>;
  const int R = key::Right, D = key::Down;
  // Keys that leave the pull-downs closed ask for a title's help, the others for a pick's. Some
  // cases rely on wrapping: Up from the first pick reaches the last, and Left from Attendance
  // reaches Utilities.
  struct Case {
    K keys;
    const char* line1;
    const char* line2;
  } cases[] = {
      {{}, "Student Attendance Updating Procedures", ""},
      {{key::Enter}, "Normal Weekly Attendance Updating", ""},
      {{key::Enter, D}, "Mass Changes to All Classes - (e.g. Snow Day)", ""},
      {{key::Enter, key::Up}, "EXIT Rollquill", ""},
      {{R}, "Student Attendance Summary Report Procedures", ""},
      {{'r'}, "Student by Student Monthly Attendance Report", ""},
      {{'r', D}, "District Wide Report for Month and Year to Date Totals", ""},
      {{'r', D, D}, "by Class and by Grade Level Monthly and Year to Date Report", ""},
      {{'r', D, D, D}, "Students absent on 10% or more of their school days", ""},
      {{'r', key::End}, "A letter to the parents of each student over the threshold", ""},
      {{R, R}, "Modify/Update Student Data", ""},
      {{'s'}, "Update a student's personal information", ""},
      {{'s', D}, "Print out a blank weekly class attendance input sheet", ""},
      {{'s', D, D}, "Print a class's student information", ""},
      {{'s', D, D, D}, transfer1, transfer2},
      {{'s', D, D, D, D}, transfer1, transfer2},
      {{'s', key::Up, key::Up}, "Find a student in every class by part of the name", ""},
      {{'s', key::End}, "A student's attendance month by month and year to date", ""},
      {{R, R, R}, "Beginning of Year procedures", ""},
      {{'t'}, "Create District Wide Master Calendars", ""},
      {{'t', D}, "Make corrections to Master Calendars", ""},
      {{'t', D, D}, "Print Hardcopy of District Master Calendar(s)", ""},
      {{'t', key::End}, "Create Empty Class file to populate", ""},
      {{key::End, key::Left}, "Delete or Rename data files", ""},
      {{'e'}, "Rename Existing Class File", ""},
      {{'e', D}, "PERMANENT Deletion of existing class file", ""},
      {{'e', D, D}, "Rename District Master Calendar", ""},
      {{'e', D, D, D}, "PERMANENT Deletion of District Master Calendar", ""},
      {{'e', key::Up}, "Put back a class file or calendar from its backups", ""},
      {{key::Left}, "Program User Utilities", ""},
      {{'u'}, "Change Default Program Colors", ""},
      {{'u', D}, "Students from a CSV file, as rq_import takes them", ""},
      {{'u', D, D}, "Day codes from a CSV file, as rq_import takes them", ""},
      {{'u', key::End}, "The CSV files and the database rq_export writes", ""},
  };
  for (const auto& c : cases) {
    // A fresh backend makes the screen indexes below count from this case's first key. Keeping
    // screens has to be asked for again, as the setting belonged to the old backend.
    backend = test::TestBackend{};
    backend.keepScreens(true);
    K k = c.keys;
    // F1 opens the help, x closes it, and Esc leaves the menu as choice 0 before run() adds its
    // own keys.
    k.insert(k.end(), {key::F1, 'x', key::Esc});
    EXPECT_EQ(run(k), 0);
    // The screen while the help window waited for its key, and after.
    const auto& screens = backend.screensAtKeys();
    // There is one screen for each key waited for. With two case keys, screen 2 waits for F1,
    // screen 3 shows the help and screen 4 is the menu after x, so the list must reach index size
    // + 2.
    ASSERT_GT(screens.size(), c.keys.size() + 2);
    const std::string& shown = screens[c.keys.size() + 1];
    std::string r16 = shown.substr(15 * 81, 80), r17 = shown.substr(16 * 81, 80);
    std::string l1 = c.line1, l2 = c.line2;
    EXPECT_EQ(r16.substr(inWindow(l1.size()) - 1, l1.size()), l1);
    // Columns 6 to 74 lie inside the frame; they must be blank exactly when the help has a single
    // line.
    EXPECT_EQ(r17.substr(5, 69).find_first_not_of(' ') == std::string::npos, l2.empty()) << l1;
    if (!l2.empty()) {
      EXPECT_EQ(r17.substr(inWindow(l2.size()) - 1, l2.size()), l2);
    }
    EXPECT_EQ(r16[4], '\xB3');
    EXPECT_EQ(r16[74], '\xB3');
    EXPECT_EQ(shown[14 * 81 + 4], '\xDA');
    EXPECT_EQ(shown[17 * 81 + 74], '\xD9');
    // The window is gone once its key was read; F1 chose nothing.
    EXPECT_EQ(screens[c.keys.size() + 2].find(l1), std::string::npos) << l1;
    // Had F1 or x chosen a pick, that number would stand here before the 0 from Esc.
    EXPECT_EQ(choices.front(), 0) << l1;
    choices.clear();
  }
}

TEST_F(ProgramTest, TypedAheadKeysDoNotReachTheProcedure) {
  int seen = 0;
  // The procedure reads a key itself. If the type-ahead had survived the choice, it would get x
  // instead of k.
  procedures[11] = [&] { seen = ReadKey(); };
  type("an");
  backend.pushTypeahead({'x', key::Esc, key::Enter});
  keys({'k'});
  EXPECT_EQ(run({}), 0);
  EXPECT_EQ(seen, 'k');
  EXPECT_EQ(choices, (std::vector<int>{11, 13}));
}

TEST_F(ProgramTest, EveryPickEndsInTheStartDirectory) {
  ASSERT_EQ(::mkdir("SUB", 0755), 0);
  // The two procedures leave the program in a subfolder and in the root. The directories noted for
  // 51 and 13 show that it had returned each time.
  procedures[44] = [] { ASSERT_EQ(::chdir("SUB"), 0); };
  procedures[51] = [] { ASSERT_EQ(::chdir("/"), 0); };
  type("tc");
  type("er");
  EXPECT_EQ(run({}), 0);
  EXPECT_EQ(choices, (std::vector<int>{44, 51, 13}));
  // Read after the run, so the directory the program ends in is compared too.
  std::string start = CwdNow();
  for (const auto& d : dirs) EXPECT_EQ(d, start);
}

TEST_F(ProgramTest, StartDirectoryGoneAfterAPickStopsWithPathNotFound) {
  ASSERT_EQ(::mkdir("START", 0755), 0);
  ASSERT_EQ(::chdir("START"), 0);
  std::string parent = dir;
  // Leaves START first, because rmdir looks the name up from the parent. The parent's path is
  // copied into the lambda.
  procedures[11] = [parent] {
    ASSERT_EQ(::chdir(parent.c_str()), 0);
    ASSERT_EQ(::rmdir("START"), 0);
  };
  type("an");
  try {
    // No Quit keys are queued: the stop must come right after the pick, before another menu reads
    // a key.
    RunRollquill();
    ADD_FAILURE() << "no stop";
  } catch (const RunTimeStop& stop) {
    EXPECT_EQ(stop.code, dos_error::PathNotFound);
    EXPECT_NE(RunTimeReport(stop).find("Runtime error 3"), std::string::npos);
  }
}

// The colour file is found under any spelling of its name, the usual ones
// by name and any other by a search after the first menu is drawn: the
// menu that waits for the first key stands in the file's colours.
TEST_F(ProgramTest, TheFirstMenuTakesTheColourFileUnderAnySpelling) {
  struct Case {
    const char* name;  // nullptr: no colour file
    uint8_t frame;
  } cases[] = {
      {"RQ_COLORS.DAT", AttrOf(14, 1)},
      {"rq_colors.dat", AttrOf(14, 1)},
      {"Rq_Colors.Dat", AttrOf(14, 1)},
      {nullptr, AttrOf(15, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name ? c.name : "none");
    // All spellings go first, or a file from the previous case could still be found and decide the
    // colours.
    for (const char* old : {"RQ_COLORS.DAT", "rq_colors.dat", "Rq_Colors.Dat"}) ::unlink(old);
    if (c.name) test::WriteFile(c.name, "14\r\n1\r\n0\r\n3\r\n4\r\n7\r\n");
    // Colours that no case expects, so neither the previous case's scheme nor an untouched one can
    // pass. Without a file the frame must become 15 on 0.
    Colours() = ColourScheme{1, 2, 3, 4, 5, 6};
    // Drops the previous case's picture, which would otherwise satisfy the check below.
    backend.pictureCells.reset();
    takePictureWhen("Press F1 for Help");
    EXPECT_EQ(run({}), 0);
    ASSERT_TRUE(backend.pictureCells.has_value());
    EXPECT_EQ((*backend.pictureCells)[0].attr, c.frame);
  }
}

TEST_F(ProgramTest, StartUpAndQuit) {
  test::WriteFile("rq_colors.dat", "14\r\n1\r\n0\r\n3\r\n4\r\n7\r\n");
  test::WriteFile(".rq-tmp-left-by-a-crash", "x");
  Colours() = ColourScheme{};
  EXPECT_EQ(run({}), 0);
  // The file's first line becomes standardFg and its sixth and last errorBg.
  EXPECT_EQ(Colours().standardFg, 14);
  EXPECT_EQ(Colours().errorBg, 7);
  EXPECT_FALSE(test::Exists(".rq-tmp-left-by-a-crash"));
  EXPECT_EQ(printer->resets, 1);
  EXPECT_EQ(end.closingOutput, "");
  // Quit leaves a cleared screen in the standard colours and the normal cursor.
  for (int r = 1; r <= 25; ++r) EXPECT_EQ(row(r), std::string(80, ' ')) << r;
  EXPECT_EQ(TheScreen().at(40, 12).attr, AttrOf(14, 1));
  EXPECT_EQ(TheScreen().cursorShape(), CursorShape::Normal);
  EXPECT_TRUE(seenOnScreen("Press F1 for Help"));
}

TEST_F(ProgramTest, StartUpPrunesBackupsPastTheirDaysButNeverTheNewest) {
  ::setenv("RQ_BACKUP_DAYS", "30", 1);
  const std::string today = DayFolderName(std::time(nullptr));
  bool made = false;
  // Both days are far past the 30 allowed, so only the rule that spares the newest folder can keep
  // 2001-03-01.
  for (const char* day : {"2001-01-01", "2001-03-01"}) {
    ASSERT_EQ(MakeOwnFolder(".rq-backup", day, made), 0);
    test::WriteFile(std::string(".rq-backup/") + day + "/SMITH.GR1", "old");
  }
  EXPECT_EQ(run({}), 0);
  EXPECT_EQ(DayFolders(".rq-backup"), std::vector<std::string>{"2001-03-01"});
  // With today's folder in place, 2001-03-01 is no longer the newest and the second run removes
  // it.
  ASSERT_EQ(MakeOwnFolder(".rq-backup", today, made), 0);
  EXPECT_EQ(run({}), 0);
  EXPECT_EQ(DayFolders(".rq-backup"), std::vector<std::string>{today});
}

TEST_F(ProgramTest, UnreadableStartDirectoryIsNoSuchDrive) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows keeps the current folder from being removed, and Wine cannot take a drive away";
#endif
  ASSERT_EQ(::mkdir("GONE", 0755), 0);
  ASSERT_EQ(::chdir("GONE"), 0);
  // Removes the directory the test is standing in, by its full path, so the program can't learn
  // where it starts.
  ASSERT_EQ(::rmdir((dir + "/GONE").c_str()), 0);
  end = RunRollquill();
  EXPECT_EQ(end.exitCode, 0);
  // The message comes back as closing output with exit code 0; no menu was drawn for a key and
  // nothing was dispatched.
  EXPECT_EQ(end.closingOutput, "\a>>>No such drive<<<\n");
  EXPECT_TRUE(choices.empty());
  EXPECT_TRUE(backend.screensAtKeys().empty());
}

}  // namespace
}  // namespace rq

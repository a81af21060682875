// The Windows build under Wine where work cannot go on: a run-time error
// must give the console back, and a second copy must find a class in use.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/test_support.h"
#include "support/tmux_session.h"
#include "wine/wine_support.h"

namespace rq {
namespace {

using test::TmuxSession;

class WindowsStops : public ::testing::Test {
 protected:
  void SetUp() override {
    if (test::WindowsDist().empty()) GTEST_SKIP() << "RQ_WINDOWS_DIST names no Windows build";
    dir = test::MakeTempDir();
  }
  void TearDown() override { test::RemoveTree(dir); }
  std::string dir;
};

// The report asks its printer's state before it reads a class; a print
// file answers at once, where Wine's default printer waits on a scheduler
// that may not be running.
const char* const kPrintFile = "RQ_PRINTER=file:PRINTOUT.PRN";

TEST_F(WindowsStops, RunTimeErrorGivesTheConsoleBack) {
  const std::string calendar = std::string("\x08") + "09/01/26" + "\x01" + " ";
  test::WriteFile(dir + "/FALL26.CAL", calendar);
  // A class of part of a record stops the program with run-time error 100.
  test::WriteFile(dir + "/SMITH.GR1", std::string(100, 'x'));
  test::WriteFile(dir + "/SMITH.CR1", calendar);
  TmuxSession win(test::TmuxStart{
      .command = test::WineProgram("RQ_104A.EXE", dir, kPrintFile, "echo before the program"),
      .cols = 80, .rows = 25});
  ASSERT_TRUE(win.waitFor("Press F1 for Help")) << win.pane();
  // Reports, Monthly Report, the first month, then keys for any message.
  ASSERT_EQ(win.walk({{"r m", nullptr, "Which month"}, {"s Enter Enter Enter Enter"}}), "");
  ASSERT_TRUE(win.waitFor("Runtime error 100")) << win.pane();
  ASSERT_TRUE(win.waitFor("EXIT=")) << win.pane();
  EXPECT_NE(win.pane().find("before the program"), std::string::npos) << win.pane();
  EXPECT_EQ(win.pane().find("Press F1"), std::string::npos) << win.pane();
}

// Started alone in its console, as from the Start menu, the program that
// stops keeps its window, and the stop's line in it, until a key.
TEST_F(WindowsStops, AStopInAWindowOfItsOwnWaitsForAKey) {
  const std::string calendar = std::string("\x08") + "09/01/26" + "\x01" + " ";
  test::WriteFile(dir + "/FALL26.CAL", calendar);
  test::WriteFile(dir + "/SMITH.GR1", std::string(100, 'x'));
  test::WriteFile(dir + "/SMITH.CR1", calendar);
  TmuxSession win(
      test::TmuxStart{.command = test::WineProgram("RQ_104A.EXE", dir, kPrintFile), .cols = 80, .rows = 25});
  ASSERT_TRUE(win.waitFor("Press F1 for Help")) << win.pane();
  // Reports, Monthly Report, the first month: the stop comes at once.
  ASSERT_EQ(win.walk({{"r m", nullptr, "Which month"}, {"s Enter"}}), "");
  ASSERT_TRUE(win.waitFor("Press any key to close this window")) << win.pane();
  EXPECT_NE(win.pane().find("Runtime error 100"), std::string::npos) << win.pane();
  EXPECT_EQ(win.pane().find("EXIT="), std::string::npos) << win.pane();
  win.keys("Enter");
  EXPECT_TRUE(win.waitFor("EXIT=100")) << win.pane();
}

TEST_F(WindowsStops, SecondCopyFindsTheClassInUse) {
  const std::string sample = dir + "/district";
  const std::string maker =
      std::filesystem::path(RQ_BINARY).parent_path().string() + "/tools/rq_make_sample";
  ASSERT_EQ(std::system(("'" + maker + "' '" + sample + "' >/dev/null").c_str()), 0);
  TmuxSession first(test::TmuxStart{.command = test::WineProgram("RQ_104A.EXE", sample),
                                    .cols = 80, .rows = 25});
  TmuxSession second(test::TmuxStart{.command = test::WineProgram("RQ_104A.EXE", sample),
                                     .cols = 80, .rows = 25});
  // Attendance, Normal Update, October, the first grade, SMITH.GR1.
  for (TmuxSession* s : {&first, &second}) {
    ASSERT_TRUE(s->waitFor("Press F1 for Help")) << s->pane();
    ASSERT_EQ(s->walk({{"a n", nullptr, "Update attendance for which month"},
                       {"O Enter", nullptr, "Select Grade Level"},
                       {"f Enter", nullptr, "SMITH.GR1"},
                       {"Enter"}}),
              "");
    if (s == &first) {
      ASSERT_TRUE(s->waitFor("Select Student to Update")) << s->pane();
    }
  }
  EXPECT_TRUE(second.waitFor("File in use by another user - try again later")) << second.pane();
}

}  // namespace
}  // namespace rq

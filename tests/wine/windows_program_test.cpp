// The Windows build under Wine, against the Linux build on the same keys.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/test_support.h"
#include "support/tmux_session.h"
#include "support/wait.h"
#include "wine/wine_support.h"

namespace rq {
namespace {

using test::TmuxSession;

class WindowsProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    if (test::WindowsDist().empty()) GTEST_SKIP() << "RQ_WINDOWS_DIST names no Windows build";
  }
  // A data folder as an installed one: the colour file beside the data.
  std::string DataFolder() {
    std::string dir = test::MakeTempDir();
    std::filesystem::copy_file(test::WindowsDist() + "/RQ_COLORS.DAT", dir + "/RQ_COLORS.DAT");
    return dir;
  }
};

TEST_F(WindowsProgram, StartsToTheSameMainMenuAsLinuxColoursIncluded) {
  std::string winDir = DataFolder(), linuxDir = DataFolder();
  TmuxSession win(test::TmuxStart{.command = test::WineProgram("RQ_104A.EXE", winDir), .cols = 80, .rows = 25});
  TmuxSession linux(test::TmuxStart{.command = test::LinuxProgram(linuxDir), .cols = 80, .rows = 25});
  ASSERT_TRUE(win.waitFor("Press F1 for Help")) << win.pane();
  ASSERT_TRUE(linux.waitFor("Press F1 for Help")) << linux.pane();
  test::PaneCells shown;
  // Wine's console draws in pieces; the screen is compared once it stands.
  bool same = test::Eventually([&] {
    shown = test::CellsOfCapture(win.paneWithColours());
    return test::FirstDifference(shown, test::CellsOfCapture(linux.paneWithColours())).empty();
  });
  EXPECT_TRUE(same) << test::FirstDifference(shown, test::CellsOfCapture(linux.paneWithColours()))
                    << "\n" << win.pane();
}

TEST_F(WindowsProgram, QuitGivesTheConsoleBackWithExitZero) {
  std::string dir = DataFolder();
  TmuxSession win(test::TmuxStart{.command = test::WineProgram("RQ_104A.EXE", dir, "",
                                                              "echo before the program"),
                   .cols = 80, .rows = 25});
  ASSERT_TRUE(win.waitFor("Press F1 for Help")) << win.pane();
  // Attendance, its last item Quit.
  win.keysApart("Enter");
  win.keysApart("Up");
  win.keysApart("Enter");
  ASSERT_TRUE(win.waitFor("EXIT=0")) << win.pane();
  EXPECT_NE(win.pane().find("before the program"), std::string::npos) << win.pane();
  EXPECT_EQ(win.pane().find("Press F1"), std::string::npos) << win.pane();
}

}  // namespace
}  // namespace rq

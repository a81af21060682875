// The Windows installer under Wine: its drives are Wine's own drive
// letters, C: being the prefix's drive_c.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/test_support.h"
#include "support/tmux_session.h"
#include "wine/wine_support.h"

namespace rq {
namespace {

using test::TmuxSession;

std::string WineDriveC() {
  const char* prefix = std::getenv("WINEPREFIX");
  if (prefix && *prefix) return std::string(prefix) + "/drive_c";
  const char* home = std::getenv("HOME");
  return std::string(home ? home : "") + "/.wine/drive_c";
}

TEST(WindowsInstaller, ListsDriveCAndInstallsIntoAFolderUnderIt) {
  if (test::WindowsDist().empty()) GTEST_SKIP() << "RQ_WINDOWS_DIST names no Windows build";
  const std::string driveC = WineDriveC();
  ASSERT_TRUE(std::filesystem::is_directory(driveC)) << driveC;
  const std::string name = "RQWINE" + std::to_string(::getpid() % 100000);
  const std::string folder = driveC + "/" + name;

  // Run from the distribution folder, as from the disk; no drive setting,
  // so the drives are the real ones.
  TmuxSession win(
      test::TmuxStart{.command = test::WineProgram("INSTALL.EXE", test::WindowsDist(),
                                                   "RQ_DRIVE_C= RQ_DRIVE_D= RQ_DRIVE_E="),
                      .cols = 80,
                      .rows = 25});
  ASSERT_TRUE(win.waitFor("any other key to continue")) << win.pane();
  win.keysApart("x");
  ASSERT_TRUE(win.waitFor("Drive C: (fixed) ")) << win.pane();
  win.keysApart("Enter");
  ASSERT_TRUE(win.waitFor(" Directory Name C:\\")) << win.pane();
  win.text(name);
  win.keysApart("Enter");
  ASSERT_TRUE(win.waitFor("the DOS prompt to execute the Rollquill")) << win.pane();
  win.keysApart("k");
  ASSERT_TRUE(win.waitFor("EXIT=0")) << win.pane();

  EXPECT_EQ(test::ReadFile(folder + "/RQ.EXE"),
            test::ReadFile(test::WindowsDist() + "/RQ_104A.EXE"));
  EXPECT_EQ(test::ReadFile(folder + "/RQ_104A.DOC"),
            test::ReadFile(test::WindowsDist() + "/RQ_104A.DOC"));
  EXPECT_EQ(test::ReadFile(folder + "/RQ_COLORS.DAT"),
            test::ReadFile(test::WindowsDist() + "/RQ_COLORS.DAT"));
  // The CSV export goes beside the program under its Windows name.
  EXPECT_EQ(test::ReadFile(folder + "/RQ_EXPORT.EXE"),
            test::ReadFile(test::WindowsDist() + "/RQ_EXPORT.EXE"));
  EXPECT_EQ(test::ReadFile(driveC + "/RQ.BAT"), "@C:\r\n@CD \\" + name + "\r\nRQ\r\nC:\r\n");
  // No shell launcher on Windows.
  EXPECT_FALSE(std::filesystem::exists(driveC + "/RQ"));
  std::filesystem::remove_all(folder);
  std::filesystem::remove(driveC + "/RQ.BAT");
}

}  // namespace
}  // namespace rq

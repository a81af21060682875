// The Windows installer under Wine: its drives are Wine's own drive
// letters, C: being the prefix's drive_c.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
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
  win.keys("x");
  ASSERT_TRUE(win.waitFor("Drive C: (fixed) ")) << win.pane();
  win.keys("Enter");
  ASSERT_TRUE(win.waitFor(" Directory Name C:\\")) << win.pane();
  // Typed in small letters; the folder is made in capitals.
  std::string typed = name;
  for (char& c : typed) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  win.text(typed);
  win.keys("Enter");
  ASSERT_TRUE(win.waitFor(" Also put a Rollquill shortcut on the desktop? ")) << win.pane();
  win.keys("n");
  // The last screen names the Start menu's entry and RQ.BAT's full path.
  ASSERT_TRUE(win.waitFor("Start Rollquill from the Start menu,")) << win.pane();
  EXPECT_TRUE(win.waitFor("C:\\RQ.BAT")) << win.pane();
  EXPECT_EQ(win.pane().find("the DOS prompt"), std::string::npos) << win.pane();
  win.keys("k");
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
  // The folder as the installer made it on disk, in capitals; nothing
  // echoed, and the user taken back to the folder they were in.
  EXPECT_EQ(test::ReadFile(driveC + "/RQ.BAT"),
            "@ECHO OFF\r\nPUSHD \"C:\\" + name + "\"\r\n\"RQ.EXE\"\r\nPOPD\r\n");
  // The Start menu's entry, in the user's own Start menu.
  std::string entry;
  for (const auto& user : std::filesystem::directory_iterator(driveC + "/users")) {
    const std::string lnk = user.path().string() +
                            "/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Rollquill.lnk";
    if (std::filesystem::exists(lnk)) entry = lnk;
  }
  ASSERT_FALSE(entry.empty()) << "no Rollquill.lnk in a Start menu under " << driveC << "/users";
  // It starts the installed program in its folder: the shortcut holds
  // both, as the shell writes its strings (UTF-16). Wine opens a shortcut
  // in a console of its own, outside this terminal, so it is not run here.
  auto utf16 = [](const std::string& s) {
    std::string out;
    for (char c : s) out += std::string{c, '\0'};
    return out;
  };
  const std::string link = test::ReadFile(entry);
  EXPECT_NE(link.find(utf16("C:\\" + name + "\\RQ.EXE")), std::string::npos);
  EXPECT_NE(link.find(utf16("C:\\" + name) + std::string(2, '\0')), std::string::npos);
  std::filesystem::remove(entry);
  // No shell launcher on Windows.
  EXPECT_FALSE(std::filesystem::exists(driveC + "/RQ"));
  std::filesystem::remove_all(folder);
  std::filesystem::remove(driveC + "/RQ.BAT");
}

}  // namespace
}  // namespace rq

// The Windows build under Wine, against the Linux build on the same keys.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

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
  win.keys("Enter Up Enter");
  ASSERT_TRUE(win.waitFor("EXIT=0")) << win.pane();
  EXPECT_NE(win.pane().find("before the program"), std::string::npos) << win.pane();
  EXPECT_EQ(win.pane().find("Press F1"), std::string::npos) << win.pane();
}

TEST_F(WindowsProgram, CtrlCGivesTheConsoleBackWithExit130) {
  std::string dir = DataFolder();
  // Through cmd.exe, whose line must stand again; and alone, for its exit code.
  TmuxSession viaCmd(test::TmuxStart{
      .command = test::WineProgram("RQ_104A.EXE", dir, "", "echo before the program"),
      .cols = 80, .rows = 25});
  TmuxSession alone(
      test::TmuxStart{.command = test::WineProgram("RQ_104A.EXE", dir), .cols = 80, .rows = 25});
  for (TmuxSession* s : {&viaCmd, &alone}) {
    ASSERT_TRUE(s->waitFor("Press F1 for Help")) << s->pane();
    s->keys("Enter");  // a menu pulled down, as in the middle of work
    ASSERT_TRUE(s->waitFor("Normal Update")) << s->pane();
    s->keys("C-c");
  }
  ASSERT_TRUE(alone.waitFor("EXIT=130")) << alone.pane();
  ASSERT_TRUE(viaCmd.waitFor("before the program")) << viaCmd.pane();
  EXPECT_TRUE(viaCmd.waitFor("Press F1", false)) << viaCmd.pane();
}

// A calendar generated and revised, a weekly update of one student, a
// class summary printed to a print file of a name every Windows tool opens.
constexpr test::KeyStep kDistrictRun[] = {
    {"t g", nullptr, "Enter New File Name"},
    {nullptr, "SPRING27", nullptr},
    {"Enter", nullptr, "What year are you creating"},
    {"Enter", nullptr, "Which month starts the school year"},
    {"S Enter", nullptr, "What day of Sep starts"},
    {"Enter", nullptr, "Input code for"},
    {"Space Space H Space W D", nullptr, nullptr},
    {"Escape", nullptr, "Do you wish to save these changes"},
    // The menu again, the save's line over its help line until a key.
    {"Enter", nullptr, "SPRING27.CAL saved: 3 days changed"},
    {"a n", nullptr, "Update attendance for which month"},
    {"O Enter", nullptr, "Select Grade Level"},
    {"f Enter", nullptr, "SMITH.GR1"},
    {"Enter", nullptr, "Select Student to Update"},
    {"Enter", nullptr, "Daily Attendance Codes"},
    {"F T A", nullptr, nullptr},
    // End, in the form Wine's console reads under tmux.
    {nullptr, "\033[F", "Select Student to Update"},
    {"Escape", nullptr, "SMITH.GR1"},
    {"Escape", nullptr, "Select Grade Level"},
    {"Escape", nullptr, "Update attendance for which month"},
    {"Escape", nullptr, "Press F1 for Help"},
    {"r c", nullptr, "Produce Summary for Which Month"},
    {"O Enter", nullptr, "Select Grade Level"},
    {"f Enter", nullptr, "SMITH.GR1"},
    {"Enter", nullptr, "Class Summary Printout Preview"},
    {"Escape", nullptr, "Print this report?"},
    {"y Enter", nullptr, nullptr},
};

// The data files and the printout: every name of the folder that is not
// hidden (locks, the journal and the backups hold times and names).
std::map<std::string, std::string> FolderFiles(const std::string& dir) {
  std::map<std::string, std::string> files;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    const std::string name = e.path().filename().string();
    if (name[0] != '.' && e.is_regular_file() && name != "RQ_COLORS.DAT")
      files[name] = test::ReadFile(e.path().string());
  }
  return files;
}

bool WholePrintout(const std::string& bytes) {
  return bytes.size() > 3 && bytes.compare(bytes.size() - 3, 3, "\f\r\n") == 0;
}

TEST_F(WindowsProgram, TheSameKeysWriteTheSameFilesAndPrintoutAsLinux) {
  const std::string sample = test::MakeTempDir() + "/district";
  const std::string maker =
      std::filesystem::path(RQ_BINARY).parent_path().string() + "/tools/rq_make_sample";
  ASSERT_EQ(std::system(("'" + maker + "' '" + sample + "' >/dev/null").c_str()), 0);
  std::string winDir = DataFolder(), linuxDir = DataFolder();
  for (const std::string& dir : {winDir, linuxDir})
    std::filesystem::copy(sample, dir, std::filesystem::copy_options::recursive);

  const std::string printFile = "RQ_PRINTER=file:PRINTOUT.PRN";
  TmuxSession win(test::TmuxStart{
      .command = test::WineProgram("RQ_104A.EXE", winDir, printFile), .cols = 80, .rows = 25});
  TmuxSession linux(test::TmuxStart{
      .command = test::LinuxProgram(linuxDir, printFile), .cols = 80, .rows = 25});
  for (TmuxSession* s : {&win, &linux}) ASSERT_TRUE(s->waitFor("Press F1 for Help")) << s->pane();
  for (const test::KeyStep& step : kDistrictRun) {
    SCOPED_TRACE(std::string("step ") + std::to_string(&step - kDistrictRun));
    for (TmuxSession* s : {&win, &linux}) {
      ASSERT_TRUE(s->take(step)) << (s == &win ? "Windows" : "Linux") << ", waiting for "
                                 << (step.waitFor ? step.waitFor : "") << "\n" << s->pane();
    }
  }
  for (const std::string& dir : {winDir, linuxDir})
    ASSERT_TRUE(test::Eventually([&] { return WholePrintout(test::ReadFile(dir + "/PRINTOUT.PRN")); }))
        << dir;

  const auto winFiles = FolderFiles(winDir), linuxFiles = FolderFiles(linuxDir);
  ASSERT_TRUE(linuxFiles.count("SPRING27.CAL") && linuxFiles.count("PRINTOUT.PRN"));
  EXPECT_NE(linuxFiles.at("SMITH.GR1"), test::ReadFile(sample + "/SMITH.GR1")) << "no update was saved";
  for (const auto& [name, bytes] : linuxFiles) {
    ASSERT_TRUE(winFiles.count(name)) << name << " is missing on Windows";
    EXPECT_TRUE(winFiles.at(name) == bytes) << name << " differs";
  }
  EXPECT_EQ(winFiles.size(), linuxFiles.size());
  // The print file is one Windows' own tools open: type shows it.
  const std::string typed = test::RunCommand("cd '" + winDir + "' && wine cmd /c type PRINTOUT.PRN 2>/dev/null");
  EXPECT_NE(typed.find("Rollquill V1.04a"), std::string::npos) << typed;
}

}  // namespace
}  // namespace rq

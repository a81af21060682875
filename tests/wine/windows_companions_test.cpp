// The companion programs under Wine: text to a console in the console's
// own letters, UTF-8 to a pipe, and CSV files that a spreadsheet on
// Windows reads with their accents.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/test_support.h"
#include "support/tmux_session.h"
#include "wine/wine_support.h"

namespace rq {
namespace {

using test::RunCommand;
using test::ShellQuoted;
using test::TmuxSession;

class WindowsCompanions : public ::testing::Test {
 protected:
  void SetUp() override {
    if (test::WindowsDist().empty()) GTEST_SKIP() << "RQ_WINDOWS_DIST names no Windows build";
    dir = test::MakeTempDir();
    sample = dir + "/district";
    const std::string maker =
        std::filesystem::path(RQ_BINARY).parent_path().string() + "/tools/rq_make_sample";
    ASSERT_EQ(std::system(("'" + maker + "' '" + sample + "' >/dev/null").c_str()), 0);
    // A roster of one new student with accents, as a spreadsheet saves it.
    test::WriteFile(sample + "/roster.csv",
                    "last_name,first_name,class_file,sex\r\n"
                    "N\xC3\xBA\xC3\xB1" "ez,In\xC3\xA9s,SMITH.GR1,F\r\n");
  }
  void TearDown() override {
    if (!dir.empty()) test::RemoveTree(dir);
  }
  // The program run in the sample's folder, its output through a pipe.
  std::string Piped(const std::string& program, const std::string& args) {
    return RunCommand("cd " + ShellQuoted(sample) + " && WINEDEBUG=-all wine " +
                      ShellQuoted(test::WindowsDist() + "/" + program) + " " + args +
                      " 2>&1 | cat");
  }
  std::string dir, sample;
};

// The preview the office reads before --apply: in the console the accented
// name stands as its letters, and through a pipe it is UTF-8 as written.
// Started alone in its console, as by a double-click, the program holds
// its window until a key.
TEST_F(WindowsCompanions, TheImportPreviewShowsTheAccentsInAConsoleAndAsUtf8InAPipe) {
  TmuxSession preview(test::TmuxStart{
      .command = "cd " + ShellQuoted(sample) + " && env WINEDEBUG=-all wine " +
                 ShellQuoted(test::WindowsDist() + "/RQ_IMPORT.EXE") +
                 " roster.csv; echo EXIT=$?; sleep 600",
      .cols = 100, .rows = 30});
  ASSERT_TRUE(preview.waitFor("Press any key to close this window")) << preview.pane();
  EXPECT_EQ(preview.pane().find("EXIT="), std::string::npos) << preview.pane();
  preview.keys("Enter");
  ASSERT_TRUE(preview.waitFor("EXIT=0")) << preview.pane();
  EXPECT_NE(preview.pane().find("N\xC3\xBA\xC3\xB1" "ez"), std::string::npos) << preview.pane();
  EXPECT_EQ(preview.pane().find("N\xC3\x83\xC2\xBA"), std::string::npos) << preview.pane();
  const std::string piped = Piped("RQ_IMPORT.EXE", "roster.csv");
  EXPECT_NE(piped.find("N\xC3\xBA\xC3\xB1" "ez"), std::string::npos) << piped;
}

// The CSV files of the Windows build begin with the byte-order mark;
// --no-bom leaves it out, as on Linux.
TEST_F(WindowsCompanions, TheExportsCsvFilesBeginWithAByteOrderMark) {
  const std::string said = Piped("RQ_EXPORT.EXE", "--out marked .") +
                           Piped("RQ_EXPORT.EXE", "--no-bom --out plain .");
  for (const char* name : {"students.csv", "attendance.csv", "monthly.csv"}) {
    const std::string marked = test::ReadFile(sample + "/marked/" + name);
    const std::string plain = test::ReadFile(sample + "/plain/" + name);
    ASSERT_FALSE(plain.empty()) << name << "\n" << said;
    EXPECT_EQ(marked.substr(0, 3), "\xEF\xBB\xBF") << name;
    EXPECT_EQ(marked.substr(3), plain) << name;
  }
}

}  // namespace
}  // namespace rq

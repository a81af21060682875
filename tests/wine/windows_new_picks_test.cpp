// The menu's newer picks in the Windows build under Wine, on the same keys
// as the Linux build: Find Student opening a student's year, and a class
// erased and then put back by restore from Backup.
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

// Rows run in order, each starting on the screen the one before it left: keys by name, then text
// typed as it stands, then the words to wait for, with nullptr for a part not used. The three
// Escapes must bring back the main menu before "e e" can pick from it, and the restore needs the
// copy listed after the erase.
constexpr test::KeyStep kNewPicks[] = {
    {"s f", nullptr, "Part of a last or first name"},
    {nullptr, "garcia", nullptr},
    {"Enter", nullptr, "Students Found"},
    {"Enter", nullptr, "One Student's Year"},
    {nullptr, nullptr, "Year to date"},
    {"Escape", nullptr, "Students Found"},
    {"Escape", nullptr, "Part of a last or first name"},
    {"Escape", nullptr, "Press F1 for Help"},
    {"e e", nullptr, "Select Grade Level of Class to Erase"},
    {"f Enter", nullptr, "SMITH.GR1"},
    {"Enter", nullptr, "and its calendar?"},
    // The menu again, the erase's line over its help line until a key.
    {"y", nullptr, "SMITH.GR1 and its calendar erased"},
    {"e b", nullptr, "SMITH.GR1     1 copy     (erased)"},
    {"Down Enter", nullptr, "Copies of SMITH.GR1"},
    {"Enter", nullptr, "Restore SMITH.GR1 from"},
    {"y", nullptr, "Restored SMITH.GR1 and its calendar from"},
    {"Enter", nullptr, "Restore which file"},
    {"Escape", nullptr, "Press F1 for Help"},
};

TEST(WindowsNewPicks, FindAStudentsYearAndRestoreAnErasedClassAsOnLinux) {
  if (test::WindowsDist().empty()) GTEST_SKIP() << "RQ_WINDOWS_DIST names no Windows build";
  const std::string sample = test::MakeTempDir() + "/district";
  const std::string maker =
      std::filesystem::path(RQ_BINARY).parent_path().string() + "/tools/rq_make_sample";
  ASSERT_EQ(std::system(("'" + maker + "' '" + sample + "' >/dev/null").c_str()), 0);
  // Each program changes its own copy, so neither sees the other's erase, and the sample stays
  // untouched to compare with at the end.
  const std::string winDir = test::MakeTempDir(), linuxDir = test::MakeTempDir();
  for (const std::string& dir : {winDir, linuxDir}) {
    std::filesystem::copy(sample, dir, std::filesystem::copy_options::recursive);
    std::filesystem::copy_file(test::WindowsDist() + "/RQ_COLORS.DAT", dir + "/RQ_COLORS.DAT");
  }
  TmuxSession win(test::TmuxStart{.command = test::WineProgram("RQ_104A.EXE", winDir), .cols = 80, .rows = 25});
  TmuxSession linux(test::TmuxStart{.command = test::LinuxProgram(linuxDir), .cols = 80, .rows = 25});
  // Keys go out only once both main menus stand.
  for (TmuxSession* s : {&win, &linux}) ASSERT_TRUE(s->waitFor("Press F1 for Help")) << s->pane();
  for (const test::KeyStep& step : kNewPicks) {
    // The row's distance from the table's start is its index, counted from 0: a failure while
    // typing garcia reads "step 1".
    SCOPED_TRACE(std::string("step ") + std::to_string(&step - kNewPicks));
    // Both programs finish a step before either gets the next, so a failure stops the run at the
    // first step where one of them falls behind.
    for (TmuxSession* s : {&win, &linux}) {
      ASSERT_TRUE(s->take(step)) << (s == &win ? "Windows" : "Linux") << ", waiting for "
                                 << step.waitFor << "\n" << s->pane();
    }
  }
  for (const std::string& dir : {winDir, linuxDir}) {
    // The erase took this file away, so equal bytes show that the restore put it back whole.
    EXPECT_EQ(test::ReadFile(dir + "/SMITH.GR1"), test::ReadFile(sample + "/SMITH.GR1")) << dir;
    EXPECT_EQ(test::ReadFile(dir + "/SMITH.CR1"), test::ReadFile(sample + "/SMITH.CR1")) << dir;
  }
}

}  // namespace
}  // namespace rq

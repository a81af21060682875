// The real RQ binary on a real terminal (tmux), in a UTF-8 locale and in
// plain ASCII: the menu shows, a pull-down and a help window open and
// close, and Attendance/Quit ends with exit code 0.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <sstream>
#include <string>

#include "support/test_support.h"
#include "support/tmux_session.h"

namespace rq {
namespace {

using test::RunCommand;

struct Locale {
  const char* lang;
  const char* frame;  // the menu bar's top-left corner and line
  const char* shade;  // the menu background
};

class TerminalTmux : public ::testing::TestWithParam<Locale> {};

TEST_P(TerminalTmux, MenuPullDownHelpAndQuit) {
  if (!test::HaveTmux()) GTEST_SKIP() << "tmux is not installed; the terminal run is not tested";
  std::string dir = test::MakeTempDir();
  {
    test::TmuxSession s({.dir = dir,
                         .command = "env -u LC_ALL -u LC_CTYPE LANG=" + std::string(GetParam().lang) +
                                    " " + test::ShellQuoted(RQ_BINARY) + "; echo $? > rc"});
    ASSERT_TRUE(s.waitFor("Press F1 for Help")) << s.pane();
    std::string screen = s.pane();
    EXPECT_NE(screen.find("Attendance"), std::string::npos) << screen;
    EXPECT_NE(screen.find(GetParam().frame), std::string::npos) << screen;
    EXPECT_NE(screen.find(GetParam().shade), std::string::npos) << screen;
    // Centred in 100 x 30: ten columns and two rows to spare on each side.
    std::istringstream lines(screen);
    std::string line;
    for (int i = 0; i < 4; ++i) std::getline(lines, line);
    EXPECT_EQ(line.find_first_not_of(' '), 10u) << line;

    s.keys("Enter");
    ASSERT_TRUE(s.waitFor("Normal Update")) << s.pane();
    s.keys("F1");
    ASSERT_TRUE(s.waitFor("Normal Weekly Attendance Updating")) << s.pane();
    s.keys("Escape");
    ASSERT_TRUE(s.waitFor("Normal Weekly Attendance Updating", false)) << s.pane();
    s.keys("Escape");
    ASSERT_TRUE(s.waitFor("Normal Update", false)) << s.pane();
    s.keys("a");
    ASSERT_TRUE(s.waitFor("Quit")) << s.pane();
    s.keys("q");
    EXPECT_EQ(s.waitForFile("rc"), "0");
  }
  test::RemoveTree(dir);
}

TEST(TerminalStart, WithoutATerminalSaysWhyAndExitsOne) {
  std::string dir = test::MakeTempDir();
  std::string out = RunCommand("cd '" + dir + "' && '" + RQ_BINARY + "' </dev/null 2>&1; echo rc=$?");
  EXPECT_NE(out.find("RQ: needs a terminal"), std::string::npos) << out;
  EXPECT_NE(out.find("rc=1"), std::string::npos) << out;
  test::RemoveTree(dir);
}

INSTANTIATE_TEST_SUITE_P(Locales, TerminalTmux,
                         ::testing::Values(Locale{"C.UTF-8", "╔═══", "▒▒▒"},
                                           Locale{"C", "+---", "###"}),
                         [](const auto& info) {
                           return std::string(info.param.lang[1] == '.' ? "Utf8" : "Ascii");
                         });

}  // namespace
}  // namespace rq

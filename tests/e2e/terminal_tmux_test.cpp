// The real RQ binary on a real terminal (tmux), in a UTF-8 locale and in
// plain ASCII: the menu shows, a pull-down and a help window open and
// close, and Attendance/Quit ends with exit code 0.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "support/test_support.h"

namespace rq {
namespace {

using test::RunCommand;

bool HaveTmux() { return std::system("command -v tmux >/dev/null 2>&1") == 0; }

class TmuxSession {
 public:
  TmuxSession(const std::string& dir, const std::string& lang) : dir_(dir) {
    socket_ = "rq-term-test-" + std::to_string(::getpid());
    std::string inner = "cd '" + dir + "' && env -u LC_ALL -u LC_CTYPE LANG=" + lang + " '" +
                        RQ_BINARY + "'; echo $? > '" + dir + "/rc'";
    tmux("new-session -d -s rq -x 100 -y 30 \"sh -c \\\"" + inner + "\\\"\"");
  }
  ~TmuxSession() { tmux("kill-server"); }

  std::string tmux(const std::string& args) {
    return RunCommand("LC_ALL=C.UTF-8 tmux -f /dev/null -L " + socket_ + " " + args + " 2>/dev/null");
  }
  std::string pane() { return tmux("capture-pane -p -t rq"); }
  void send(const std::string& key) {
    tmux("send-keys -t rq " + key);
    // Apart by more than the Esc wait, so Esc and a letter stay two keys.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
  }
  // Waits up to five seconds for the text to stand in the pane.
  bool waitFor(const std::string& text, bool present = true) {
    for (int i = 0; i < 100; ++i) {
      if ((pane().find(text) != std::string::npos) == present) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }
  std::string exitCode() {
    for (int i = 0; i < 100; ++i) {
      std::ifstream f(dir_ + "/rc");
      std::string code;
      if (f >> code) return code;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return "(no exit)";
  }

 private:
  std::string dir_;
  std::string socket_;
};

struct Locale {
  const char* lang;
  const char* frame;  // the menu bar's top-left corner and line
  const char* shade;  // the menu background
};

class TerminalTmux : public ::testing::TestWithParam<Locale> {};

TEST_P(TerminalTmux, MenuPullDownHelpAndQuit) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed; the terminal run is not tested";
  std::string dir = test::MakeTempDir();
  {
    TmuxSession s(dir, GetParam().lang);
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

    s.send("Enter");
    ASSERT_TRUE(s.waitFor("Normal Update")) << s.pane();
    s.send("F1");
    ASSERT_TRUE(s.waitFor("Normal Weekly Attendance Updating")) << s.pane();
    s.send("Escape");
    ASSERT_TRUE(s.waitFor("Normal Weekly Attendance Updating", false)) << s.pane();
    s.send("Escape");
    ASSERT_TRUE(s.waitFor("Normal Update", false)) << s.pane();
    s.send("a");
    ASSERT_TRUE(s.waitFor("Quit")) << s.pane();
    s.send("q");
    EXPECT_EQ(s.exitCode(), "0");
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

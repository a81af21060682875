// The real RQ on a real terminal, ended or suspended by signals: the
// terminal is left as the shell had it (stty -a the same), off the
// alternate screen and without mouse reporting.
#include <gtest/gtest.h>
#include <signal.h>

#include <string>
#include <vector>

#include "support/test_support.h"
#include "support/tmux_session.h"

namespace rq {
namespace {

using test::TmuxSession;

constexpr const char* kMenuText = "Press F1 for Help";

// Runs RQ as one command line that records its pid, then its exit status
// and the terminal modes after it.
void StartRq(TmuxSession& sh) {
  sh.run("ulimit -c 0; stty -a > before; sh -c 'echo $$ > pid; exec \"" + std::string(RQ_BINARY) +
         "\"'; echo $? > rc; stty -a > after");
}

void ExpectShellTerminal(TmuxSession& sh, const std::string& dir, const char* modes) {
  EXPECT_TRUE(sh.waitForFormat("#{alternate_on}", "0")) << "still on the alternate screen";
  EXPECT_EQ(sh.format("#{mouse_any_flag}#{mouse_sgr_flag}#{mouse_standard_flag}"), "000")
      << "mouse reporting left on";
  EXPECT_EQ(test::ReadFile(dir + "/" + modes), test::ReadFile(dir + "/before"));
}

// A fault goes on to its default action (or a sanitizer's report); every
// other signal that ends the program exits with 128 + its number.
bool IsFault(int sig) {
  for (int f : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGSYS, SIGTRAP})
    if (sig == f) return true;
  return false;
}

std::string SignalName(int sig) {
  if (sig >= SIGRTMIN && sig <= SIGRTMAX) return "RT" + std::to_string(sig - SIGRTMIN);
  return sigabbrev_np(sig);
}

class EndSignal : public ::testing::TestWithParam<int> {};

TEST_P(EndSignal, RestoresTheTerminalFirst) {
  if (!test::HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  const int sig = GetParam();
  std::string dir = test::MakeTempDir();
  {
    TmuxSession sh(dir);
    StartRq(sh);
    ASSERT_TRUE(sh.waitFor(kMenuText)) << sh.pane();
    ASSERT_EQ(sh.format("#{alternate_on}#{mouse_any_flag}"), "11");
    std::string pid = sh.waitForFile("pid");
    test::RunCommand("kill -" + std::to_string(sig) + " " + pid);
    std::string rc = sh.waitForFile("rc");
    sh.waitForFile("after");
    if (IsFault(sig))
      EXPECT_NE(rc, "0");
    else
      EXPECT_EQ(rc, std::to_string(128 + sig));
    ExpectShellTerminal(sh, dir, "after");
  }
  test::RemoveTree(dir);
}

// Every signal whose default action ends a process: the standard ones and
// every real-time one.
std::vector<int> EndingSignals() {
  std::vector<int> s = {SIGHUP,  SIGINT,    SIGQUIT, SIGILL,  SIGTRAP, SIGABRT, SIGBUS,    SIGFPE,
                        SIGUSR1, SIGSEGV,   SIGUSR2, SIGPIPE, SIGALRM, SIGTERM, SIGSTKFLT, SIGXCPU,
                        SIGXFSZ, SIGVTALRM, SIGPROF, SIGIO,   SIGPWR,  SIGSYS};
  for (int rt = SIGRTMIN; rt <= SIGRTMAX; ++rt) s.push_back(rt);
  return s;
}

INSTANTIATE_TEST_SUITE_P(Signals, EndSignal, ::testing::ValuesIn(EndingSignals()),
                         [](const auto& info) { return SignalName(info.param); });

// Signals whose default is to ignore or continue leave the program running
// on its screen.
TEST(TerminalSignals, IgnoredSignalsLeaveTheProgramRunning) {
  if (!test::HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  std::string dir = test::MakeTempDir();
  {
    TmuxSession sh(dir);
    StartRq(sh);
    ASSERT_TRUE(sh.waitFor(kMenuText)) << sh.pane();
    std::string pid = sh.waitForFile("pid");
    for (int sig : {SIGCHLD, SIGURG, SIGCONT, SIGWINCH})
      test::RunCommand("kill -" + std::to_string(sig) + " " + pid);
    sh.keys("a");
    ASSERT_TRUE(sh.waitFor("Quit")) << sh.pane();
    sh.keys("q");
    EXPECT_EQ(sh.waitForFile("rc"), "0");
    ExpectShellTerminal(sh, dir, "after");
  }
  test::RemoveTree(dir);
}

TEST(TerminalKeys, CtrlBackslashIsOnlyAKey) {
  if (!test::HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  std::string dir = test::MakeTempDir();
  {
    TmuxSession sh(dir);
    StartRq(sh);
    ASSERT_TRUE(sh.waitFor(kMenuText)) << sh.pane();
    sh.keys("'C-\\'");
    sh.keys("a");
    ASSERT_TRUE(sh.waitFor("Quit")) << sh.pane();
    sh.keys("q");
    EXPECT_EQ(sh.waitForFile("rc"), "0");
  }
  test::RemoveTree(dir);
}

// Ctrl-Z gives the shell its terminal back; fg brings the screen and the
// mouse back, as often as it is done.
TEST(TerminalKeys, CtrlZSuspendsWithTheTerminalRestored) {
  if (!test::HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  std::string dir = test::MakeTempDir();
  {
    TmuxSession sh(dir);
    sh.run("stty -a > before");
    sh.waitForFile("before");
    sh.run(std::string("'") + RQ_BINARY + "'");
    ASSERT_TRUE(sh.waitFor(kMenuText)) << sh.pane();
    for (int round = 0; round < 2; ++round) {
      SCOPED_TRACE(round);
      sh.keys("C-z");
      ASSERT_TRUE(sh.waitForFormat("#{alternate_on}", "0")) << sh.pane();
      std::string modes = "during" + std::to_string(round);
      sh.run("stty -a > " + modes);
      sh.waitForFile(modes);
      ExpectShellTerminal(sh, dir, modes.c_str());
      sh.run("fg");
      EXPECT_TRUE(sh.waitForFormat("#{alternate_on}#{mouse_any_flag}", "11"));
      EXPECT_TRUE(sh.waitFor(kMenuText)) << sh.pane();
    }
    sh.keys("a");
    ASSERT_TRUE(sh.waitFor("Quit")) << sh.pane();
    sh.keys("q");
    ASSERT_TRUE(sh.waitForFormat("#{alternate_on}", "0"));
    sh.run("echo $? > rc");
    EXPECT_EQ(sh.waitForFile("rc"), "0");
  }
  test::RemoveTree(dir);
}

}  // namespace
}  // namespace rq

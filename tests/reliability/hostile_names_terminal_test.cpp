// A file name planted in a shared folder never reaches the terminal as
// control bytes: the run-time error report and rq_export's messages write
// it escaped. Both run on a pseudo-terminal, and everything they send it
// is read back.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "support/test_support.h"

namespace rq {
namespace {

const std::string kHostile = "\x1b]0;owned\x07";

// Runs the program on a pseudo-terminal of 80 x 25 in dir, typing each key
// once the terminal has been quiet a moment; everything it wrote.
std::string RunOnTerminal(const std::vector<std::string>& argv, const std::string& dir,
                          const std::string& keys) {
  winsize ws{};
  ws.ws_col = 80;
  ws.ws_row = 25;
  int master = -1;
  pid_t pid = ::forkpty(&master, nullptr, nullptr, &ws);
  if (pid == 0) {
    if (::chdir(dir.c_str()) != 0) ::_exit(127);
    ::setenv("TERM", "xterm", 1);
    ::setenv("LANG", "C.UTF-8", 1);
    ::setenv("RQ_PRINTER", "file:../print.prn", 1);
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    ::execv(args[0], args.data());
    ::_exit(127);
  }
  std::string out;
  size_t typed = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  for (;;) {
    pollfd p{master, POLLIN, 0};
    const int r = ::poll(&p, 1, 300);
    if (r > 0) {
      char buf[65536];
      const ssize_t n = ::read(master, buf, sizeof buf);
      if (n <= 0) break;  // the program has ended
      out.append(buf, static_cast<size_t>(n));
      continue;
    }
    if (std::chrono::steady_clock::now() > deadline) break;
    if (typed < keys.size() && !out.empty() && ::write(master, &keys[typed], 1) == 1) ++typed;
  }
  ::close(master);
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
  return out;
}

// True when the text carries no byte below 0x20 but line ends.
bool OnlyLines(const std::string& text) {
  for (unsigned char c : text)
    if ((c < 0x20 && c != '\r' && c != '\n') || c == 0x7F) return false;
  return true;
}

class HostileNames : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = test::MakeTempDir();
    data = dir + "/data";
    ::mkdir(data.c_str(), 0755);
    const std::string calendar = std::string("\x08") + "09/01/26" + "\x01" + " ";
    test::WriteFile(data + "/FALL26.CAL", calendar);
    // A class of part of a record stops the program with run-time error 100.
    test::WriteFile(data + "/" + kHostile + ".GR1", std::string(100, 'x'));
    test::WriteFile(data + "/" + kHostile + ".CR1", calendar);
  }
  void TearDown() override { test::RemoveTree(dir); }
  std::string dir, data;
};

TEST_F(HostileNames, TheRunTimeErrorReportWritesTheNameEscaped) {
  // Reports, Monthly Report, the first month, then keys for any message.
  const std::string out = RunOnTerminal({RQ_BINARY}, data, "rms\r\r\r\r");
  const size_t report = out.rfind("Runtime error 100");
  ASSERT_NE(report, std::string::npos) << out.substr(out.size() > 400 ? out.size() - 400 : 0);
  // After the terminal is restored only the report's own lines follow.
  const std::string after = out.substr(report);
  EXPECT_TRUE(OnlyLines(after)) << after;
  EXPECT_NE(after.find("\\x1B]0;owned\\x07.GR1"), std::string::npos) << after;
  // Nowhere did the name reach the terminal as the sequence it is.
  EXPECT_EQ(out.find(kHostile), std::string::npos);
  EXPECT_EQ(out.find("\x1b]"), std::string::npos);
}

TEST_F(HostileNames, RqExportNamesTheFileEscaped) {
  const std::string out =
      RunOnTerminal({RQ_EXPORT, "--out", dir + "/export", data}, dir, "");
  ASSERT_NE(out.find("rq_export: "), std::string::npos) << out;
  EXPECT_NE(out.find("\\x1B]0;owned\\x07.GR1"), std::string::npos) << out;
  EXPECT_TRUE(OnlyLines(out)) << out;
}

}  // namespace
}  // namespace rq

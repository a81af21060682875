// Two real copies of the program in two panes of one terminal (tmux), on
// one data folder: the class one clerk is editing is not opened by the
// other until the first is done with it, both changes end up in the file,
// and a copy killed while it holds a class leaves nothing that blocks.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "data/class_file.h"
#include "support/test_support.h"

namespace {

using rq::test::ReadFile;
using rq::test::RunCommand;
using rq::test::ShellQuoted;

constexpr const char* kInUse = "File in use by another user - try again later";

class TwoCopies : public ::testing::Test {
 protected:
  void SetUp() override {
    if (RunCommand("command -v tmux").empty()) GTEST_SKIP() << "tmux is not installed";
    dir = rq::test::MakeTempDir();
    // One server per test: a server being shut down takes no new session.
    socket = "rq-two-copies-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::string blankClass;
    for (int i = 0; i < rq::kRosterSlots; ++i) blankClass += rq::EncodeStudent(rq::BlankStudent());
    rq::test::WriteFile(dir + "/SMITH.GR1", blankClass);

    const std::string command = "env -u LC_ALL -u LC_CTYPE LANG=C.UTF-8 RQ_PRINTER=" +
                                ShellQuoted("file:" + dir + "/print.out") + " " +
                                ShellQuoted(RQ_BINARY);
    // Panes by their ids, which stay when the other pane's program ends.
    first = paneId(RunCommand(tmux() + " new-session -d -P -F '#{pane_id}' -s rq -x 90 -y 60 -c " +
                              ShellQuoted(dir) + " " + ShellQuoted(command)));
    second = paneId(RunCommand(tmux() + " split-window -v -P -F '#{pane_id}' -t rq -c " +
                               ShellQuoted(dir) + " " + ShellQuoted(command)));
    kFirst = first.c_str();
    kSecond = second.c_str();
    ASSERT_TRUE(waitFor(kFirst, "Press F1 for Help")) << pane(kFirst);
    ASSERT_TRUE(waitFor(kSecond, "Press F1 for Help")) << pane(kSecond);
  }
  static std::string paneId(std::string printed) {
    while (!printed.empty() && (printed.back() == '\n' || printed.back() == ' ')) printed.pop_back();
    return printed;
  }
  void TearDown() override {
    if (socket.empty()) return;
    RunCommand(tmux() + " kill-server 2>/dev/null");
    rq::test::RemoveTree(dir);
  }

  std::string first, second;
  const char* kFirst = "";
  const char* kSecond = "";
  std::string tmux() const { return "LC_ALL=C.UTF-8 tmux -f /dev/null -L " + socket; }
  std::string pane(const char* p) const {
    return RunCommand(tmux() + " capture-pane -p -t " + p + " 2>/dev/null");
  }
  void send(const char* p, const std::string& keys) {
    RunCommand(tmux() + " send-keys -t " + p + " " + keys);
    // Apart by more than the Esc wait, so Esc and a letter stay two keys.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
  }
  void sendText(const char* p, const std::string& text) {
    RunCommand(tmux() + " send-keys -t " + p + " -l " + ShellQuoted(text));
  }
  // Polls until the text stands in the pane or about thirty seconds have
  // gone: a machine busy with the whole suite can be slow to start a copy.
  bool waitFor(const char* p, const std::string& text) {
    for (int i = 0; i < 600; ++i) {
      if (pane(p).find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }
  // Update Student Data on SMITH.GR1, as far as the class pick.
  void openClass(const char* p) {
    send(p, "s");
    ASSERT_TRUE(waitFor(p, "Update Student Data")) << pane(p);
    send(p, "u");
    ASSERT_TRUE(waitFor(p, "Select Grade Level of Class to Edit")) << pane(p);
    send(p, "f");
    send(p, "Enter");
    pickClass(p);
  }
  void pickClass(const char* p) {
    ASSERT_TRUE(waitFor(p, "SMITH.GR1")) << pane(p);
    send(p, "s");
    send(p, "Enter");
  }
  // From the student picker: a new student in the slot, saved with End.
  void enterStudent(const char* p, int slot, const std::string& first, const std::string& last) {
    for (int i = 1; i < slot; ++i) send(p, "Down");
    send(p, "Enter");
    ASSERT_TRUE(waitFor(p, "First Name:")) << pane(p);
    sendText(p, first);
    send(p, "Down");
    sendText(p, last);
    send(p, "End");
  }
  // The program's process in a pane (the pane may run it under a shell).
  pid_t programIn(const char* p) {
    pid_t pid = std::stoi(RunCommand(tmux() + " display -p -t " + p + " '#{pane_pid}'"));
    for (int depth = 0; depth < 3; ++depth) {
      std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
      std::string name;
      comm >> name;
      if (name == "RQ") return pid;
      std::ifstream children("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) +
                             "/children");
      if (!(children >> pid)) break;
    }
    return 0;
  }
  rq::ClassRosterTable classOnDisk() const {
    rq::ClassRosterTable roster;
    rq::DecodeClassBytes(ReadFile(dir + "/SMITH.GR1"), roster, "SMITH.GR1");
    return roster;
  }

  std::string dir, socket;
};

TEST_F(TwoCopies, TheSecondClerkWaitsForTheFirstAndBothChangesAreKept) {
  openClass(kFirst);
  ASSERT_TRUE(waitFor(kFirst, "Select Student to Update Data For")) << pane(kFirst);
  const std::string before = ReadFile(dir + "/SMITH.GR1");

  openClass(kSecond);
  ASSERT_TRUE(waitFor(kSecond, kInUse)) << pane(kSecond);
  EXPECT_EQ(ReadFile(dir + "/SMITH.GR1"), before);
  send(kSecond, "Space");
  ASSERT_TRUE(waitFor(kSecond, "Select Class to Edit")) << pane(kSecond);

  enterStudent(kFirst, 1, "ann", "alpha");
  ASSERT_TRUE(waitFor(kFirst, "ALPHA, ANN")) << pane(kFirst);
  send(kFirst, "Escape");  // done with the class
  ASSERT_TRUE(waitFor(kFirst, "Select Class to Edit")) << pane(kFirst);

  pickClass(kSecond);
  ASSERT_TRUE(waitFor(kSecond, "Select Student to Update Data For")) << pane(kSecond);
  EXPECT_TRUE(waitFor(kSecond, "ALPHA, ANN")) << pane(kSecond);
  enterStudent(kSecond, 2, "bob", "beta");
  ASSERT_TRUE(waitFor(kSecond, "BETA, BOB")) << pane(kSecond);

  const rq::ClassRosterTable roster = classOnDisk();
  EXPECT_EQ(roster[1].lastName.str(), "ALPHA");
  EXPECT_EQ(roster[2].lastName.str(), "BETA");
}

TEST_F(TwoCopies, ACopyKilledWhileHoldingAClassLeavesNothingThatBlocks) {
  openClass(kFirst);
  ASSERT_TRUE(waitFor(kFirst, "Select Student to Update Data For")) << pane(kFirst);
  const pid_t program = programIn(kFirst);
  ASSERT_GT(program, 0);
  ASSERT_EQ(::kill(program, SIGKILL), 0);

  openClass(kSecond);
  ASSERT_TRUE(waitFor(kSecond, "Select Student to Update Data For")) << pane(kSecond);
  EXPECT_EQ(pane(kSecond).find(kInUse), std::string::npos);
  enterStudent(kSecond, 1, "cy", "gamma");
  ASSERT_TRUE(waitFor(kSecond, "GAMMA, CY")) << pane(kSecond);
  EXPECT_EQ(classOnDisk()[1].lastName.str(), "GAMMA");
}

}  // namespace

// Two real copies of the program in two panes of one terminal (tmux), on
// one data folder: the class one clerk is editing is not opened by the
// other until the first is done with it, both changes end up in the file,
// and a copy killed while it holds a class leaves nothing that blocks.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <fstream>
#include <memory>
#include <string>

#include "data/class_file.h"
#include "support/district.h"
#include "support/test_support.h"
#include "support/tmux_session.h"

namespace {

using rq::test::ReadFile;
using rq::test::ShellQuoted;

constexpr const char* kInUse = "File in use by another user - try again later";

class TwoCopies : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!rq::test::HaveTmux()) GTEST_SKIP() << "tmux is not installed";
    dir = rq::test::MakeTempDir();
    rq::test::WriteClassFile(dir + "/SMITH.GR1", {});

    const std::string command = "env -u LC_ALL -u LC_CTYPE LANG=C.UTF-8 RQ_PRINTER=" +
                                ShellQuoted("file:" + dir + "/print.out") + " " +
                                ShellQuoted(RQ_BINARY);
    // Panes by their ids, which stay when the other pane's program ends.
    session = std::make_unique<rq::test::TmuxSession>(
        rq::test::TmuxStart{.dir = dir, .command = command, .cols = 90, .rows = 60});
    first = session->firstPane();
    second = session->split(command);
    kFirst = first.c_str();
    kSecond = second.c_str();
    ASSERT_TRUE(waitFor(kFirst, "Press F1 for Help")) << pane(kFirst);
    ASSERT_TRUE(waitFor(kSecond, "Press F1 for Help")) << pane(kSecond);
  }
  void TearDown() override {
    if (!session) return;
    session.reset();
    rq::test::RemoveTree(dir);
  }

  std::unique_ptr<rq::test::TmuxSession> session;
  std::string first, second;
  const char* kFirst = "";
  const char* kSecond = "";
  std::string pane(const char* p) const { return session->pane(p); }
  void send(const char* p, const std::string& keys) { session->keys(keys, p); }
  void sendText(const char* p, const std::string& text) { session->text(text, p); }
  bool waitFor(const char* p, const std::string& text) { return session->waitFor(text, true, p); }
  // Update Student Data on SMITH.GR1, as far as the class pick.
  void openClass(const char* p) {
    send(p, "s u");
    ASSERT_TRUE(waitFor(p, "Select Grade Level of Class to Edit")) << pane(p);
    send(p, "f Enter");
    pickClass(p);
  }
  void pickClass(const char* p) {
    ASSERT_TRUE(waitFor(p, "SMITH.GR1")) << pane(p);
    send(p, "s Enter");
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
    pid_t pid = session->panePid(p);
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
  rq::ClassRosterTable classOnDisk() const { return rq::test::ClassInFile(dir + "/SMITH.GR1"); }

  std::string dir;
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

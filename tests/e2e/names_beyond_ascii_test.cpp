// A student whose names hold letters beyond ASCII, typed as UTF-8 into the
// real program on a real terminal (tmux): the form takes them upper case,
// the class file holds their code page 437 bytes, the student picker shows
// them back and the student data list prints those bytes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "data/class_file.h"
#include "support/test_support.h"

namespace {

using rq::test::readFile;
using rq::test::runCommand;

std::string shellQuoted(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

class NamesBeyondAscii : public ::testing::Test {
 protected:
  void SetUp() override {
    if (runCommand("command -v tmux").empty()) GTEST_SKIP() << "tmux is not installed";
    dir = rq::test::makeTempDir();
    printFile = dir + "/print.out";
    socket = "rq-names-" + std::to_string(::getpid());
    std::string blankClass;
    for (int i = 0; i < rq::kRosterSlots; ++i) blankClass += rq::EncodeStudent(rq::BlankStudent());
    rq::test::writeFile(dir + "/SMITH.GR1", blankClass);
  }
  void TearDown() override {
    if (socket.empty()) return;
    runCommand(tmux() + " kill-server 2>/dev/null");
    rq::test::removeTree(dir);
  }
  std::string tmux() const { return "LC_ALL=C.UTF-8 tmux -f /dev/null -L " + socket; }
  std::string pane() const { return runCommand(tmux() + " capture-pane -p -t rq 2>/dev/null"); }
  void send(const std::string& keys) { runCommand(tmux() + " send-keys -t rq " + keys); }
  void sendText(const std::string& utf8) {
    runCommand(tmux() + " send-keys -t rq -l " + shellQuoted(utf8));
  }
  // Polls until the text stands in the pane or about ten seconds have gone.
  bool waitFor(const std::string& text) {
    for (int i = 0; i < 200; ++i) {
      if (pane().find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }

  std::string dir, printFile, socket;
};

TEST_F(NamesBeyondAscii, JoseRoundTripsThroughFormFileScreenAndPrintout) {
  std::string command = "env -u LC_ALL -u LC_CTYPE LANG=C.UTF-8 RQ_PRINTER=" +
                        shellQuoted("file:" + printFile) + " " + shellQuoted(RQ_BINARY);
  ASSERT_EQ(std::system((tmux() + " new-session -d -s rq -x 100 -y 30 -c " + shellQuoted(dir) + " " +
                         shellQuoted(command))
                            .c_str()),
            0);
  ASSERT_TRUE(waitFor("Press F1 for Help")) << pane();
  send("s");
  ASSERT_TRUE(waitFor("Update Student Data")) << pane();
  send("u");
  ASSERT_TRUE(waitFor("Select Grade Level of Class to Edit")) << pane();
  send("f");
  send("Enter");
  ASSERT_TRUE(waitFor("SMITH.GR1")) << pane();
  send("s");  // the class by its letter
  send("Enter");
  ASSERT_TRUE(waitFor("Select Student to Update Data For")) << pane();
  send("Enter");
  ASSERT_TRUE(waitFor("First Name:")) << pane();
  // "€" has no place in the code page: a tone, and nothing typed.
  sendText("josé");
  send("Down");
  sendText("mü€ller");
  ASSERT_TRUE(waitFor("MÜLLER")) << pane();
  EXPECT_TRUE(waitFor("JOSÉ")) << pane();
  send("End");
  ASSERT_TRUE(waitFor("MÜLLER, JOSÉ")) << pane();

  rq::ClassRosterTable roster;
  rq::DecodeClassBytes(readFile(dir + "/SMITH.GR1"), roster, "SMITH.GR1");
  EXPECT_EQ(roster[1].firstName.str(), "JOS\x90");
  EXPECT_EQ(roster[1].lastName.str(), "M\x9aLLER");

  send("Escape");
  ASSERT_TRUE(waitFor("Select Class to Edit")) << pane();
  send("Escape");
  ASSERT_TRUE(waitFor("Select Grade Level of Class to Edit")) << pane();
  send("Escape");
  ASSERT_TRUE(waitFor("Press F1 for Help")) << pane();
  send("s");
  ASSERT_TRUE(waitFor("pRint Student Data")) << pane();
  send("r");
  ASSERT_TRUE(waitFor("Select Grade Level for Print List")) << pane();
  send("f");
  send("Enter");
  ASSERT_TRUE(waitFor("SMITH.GR1")) << pane();
  send("s");
  send("Enter");
  for (int i = 0; i < 200 && readFile(printFile).find('\f') == std::string::npos; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  const std::string printed = readFile(printFile);
  EXPECT_NE(printed.find("M\x9aLLER"), std::string::npos) << printed;
  EXPECT_NE(printed.find("JOS\x90"), std::string::npos) << printed;
}

}  // namespace

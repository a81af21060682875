// The real program on the sample district, in a terminal made by tmux:
// the monthly report for September goes to a print file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "support/test_support.h"

namespace {

using rq::test::ReadFile;

using rq::test::RunCommand;

std::string ShellQuoted(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

std::string FolderOf(const std::string& path) { return path.substr(0, path.rfind('/')); }

class SampleDistrictTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = rq::test::MakeTempDir();
    sample = dir + "/district";
    printFile = dir + "/print.out";
    socket = "rq-e2e-" + std::to_string(::getpid());
    std::string maker = FolderOf(RQ_BINARY) + "/tools/rq_make_sample";
    ASSERT_EQ(std::system((ShellQuoted(maker) + " " + ShellQuoted(sample) + " >/dev/null").c_str()), 0);
  }
  void TearDown() override {
    RunCommand(tmux() + " kill-server 2>/dev/null");
    rq::test::RemoveTree(dir);
  }
  std::string tmux() const { return "tmux -L " + socket; }
  std::string pane() const { return RunCommand(tmux() + " capture-pane -p -t rq 2>/dev/null"); }
  void send(const std::string& keys) { RunCommand(tmux() + " send-keys -t rq " + keys); }
  // Polls until the test holds or about 30 seconds have gone by.
  template <class Test>
  bool waitFor(Test test) {
    for (int i = 0; i < 300; ++i) {
      if (test()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
  }
  bool sessionRunning() const {
    return std::system((tmux() + " has-session -t rq 2>/dev/null").c_str()) == 0;
  }

  std::string dir, sample, printFile, socket;
};

TEST_F(SampleDistrictTest, MonthlyReportOfSeptemberIsPrinted) {
  std::string command = "env LANG=C.UTF-8 RQ_PRINTER=" + ShellQuoted("file:" + printFile) + " " +
                        ShellQuoted(RQ_BINARY);
  ASSERT_EQ(std::system((tmux() + " new-session -d -s rq -x 100 -y 30 -c " + ShellQuoted(sample) +
                         " " + ShellQuoted(command))
                            .c_str()),
            0);
  ASSERT_TRUE(waitFor([&] { return pane().find("Press F1 for Help") != std::string::npos; }))
      << pane();

  send("r");
  send("m");
  ASSERT_TRUE(waitFor([&] { return pane().find("Which month") != std::string::npos; })) << pane();
  send("s");
  send("Enter");
  ASSERT_TRUE(waitFor([&] {
    return ReadFile(printFile).find("Summary Report Through the Month of Sep") != std::string::npos &&
           ReadFile(printFile).find('\f') != std::string::npos;
  })) << pane();

  const std::string report = ReadFile(printFile);
  // What the sample district holds for September: 33 students (16 boys),
  // one arrival from another district, one move between two classes.
  for (const char* line : {
           "      Monthly Transfers In  [in-district]         =          1\r\n",
           "      Monthly Transfers Out [in-district]         =          1\r\n",
           "      Monthly Transfers In  [out-district]        =          1\r\n",
           "      Monthly Transfers Out [out-district]        =          0\r\n",
           "      Male Students for Month                     =         16\r\n",
           "      Female Students for Month                   =         17\r\n",
       })
    EXPECT_NE(report.find(line), std::string::npos) << line << report;

  // Back at the menu; Quit ends the program.
  ASSERT_TRUE(waitFor([&] { return pane().find("Press F1 for Help") != std::string::npos; }))
      << pane();
  send("a");
  send("q");
  EXPECT_TRUE(waitFor([&] { return !sessionRunning(); })) << pane();
}

// The start command of the README: it lays the sample district in the
// folder it is given and starts the program there.
TEST_F(SampleDistrictTest, TheStartCommandReachesTheMenuOnTheSampleDistrict) {
  std::string data = dir + "/start";
  std::string command = "env LANG=C.UTF-8 RQ_DATA_DIR=" + ShellQuoted(data) +
                        " RQ_BUILD_DIR=" + ShellQuoted(FolderOf(RQ_BINARY)) +
                        " RQ_PRINTER=" + ShellQuoted("file:" + printFile) + " bash " +
                        ShellQuoted(std::string(RQ_SOURCE_DIR) + "/scripts/start.sh");
  ASSERT_EQ(std::system((tmux() + " new-session -d -s rq -x 100 -y 30 " + ShellQuoted(command))
                            .c_str()),
            0);
  ASSERT_TRUE(waitFor([&] { return pane().find("Press F1 for Help") != std::string::npos; }))
      << pane();
  EXPECT_TRUE(rq::test::Exists(data + "/FALL26.CAL"));
  send("r");
  send("m");
  ASSERT_TRUE(waitFor([&] { return pane().find("Which month") != std::string::npos; })) << pane();
  send("s");
  send("Enter");
  EXPECT_TRUE(waitFor([&] {
    return ReadFile(printFile).find("Summary Report Through the Month of Sep") != std::string::npos;
  })) << pane();
  ASSERT_TRUE(waitFor([&] { return pane().find("Press F1 for Help") != std::string::npos; }));
  send("a");
  send("q");
  EXPECT_TRUE(waitFor([&] { return !sessionRunning(); })) << pane();
}

}  // namespace

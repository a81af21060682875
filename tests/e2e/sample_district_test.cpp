// The real program on the sample district, in a terminal made by tmux:
// the monthly report for September goes to a print file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>

#include "support/test_support.h"
#include "support/tmux_session.h"
#include "support/wait.h"

namespace {

using rq::test::ReadFile;
using rq::test::ShellQuoted;

// Prints a monthly report through the real menus and checks the text that lands in a print file.
// The fixture makes a temporary folder and fills its district with the rq_make_sample tool found
// under the binary's folder. One test starts the binary directly on that data and compares
// figures; the other goes through the start script with a data folder of its own. Both wait for
// the expected screen text before sending the keys that depend on it, and both end by quitting
// from the menu.
std::string FolderOf(const std::string& path) { return path.substr(0, path.rfind('/')); }

class SampleDistrictTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = rq::test::MakeTempDir();
    sample = dir + "/district";
    printFile = dir + "/print.out";
    std::string maker = FolderOf(RQ_BINARY) + "/tools/rq_make_sample";
    // A failure here is fatal in SetUp, so the test body does not run without its sample data.
    ASSERT_EQ(std::system((ShellQuoted(maker) + " " + ShellQuoted(sample) + " >/dev/null").c_str()), 0);
  }
  void TearDown() override {
    // The session goes first, so that the folder is not removed while the session is still held on
    // it.
    session.reset();
    rq::test::RemoveTree(dir);
  }
  void start(const rq::test::TmuxStart& how) { session = std::make_unique<rq::test::TmuxSession>(how); }
  // Gives an empty text before start(), so a failure message can ask for the pane at that point
  // too.
  std::string pane() const { return session ? session->pane() : ""; }
  void send(const std::string& keys) { session->keys(keys); }
  template <class Test>
  bool waitFor(Test test) {
    // The condition has to read the pane or file afresh on each call; a value captured beforehand
    // would never change.
    return rq::test::Eventually(test);
  }
  bool sessionRunning() const { return session->running(); }

  std::string dir, sample, printFile;
  std::unique_ptr<rq::test::TmuxSession> session;
};

TEST_F(SampleDistrictTest, MonthlyReportOfSeptemberIsPrinted) {
  std::string command = "env LANG=C.UTF-8 RQ_PRINTER=" + ShellQuoted("file:" + printFile) + " " +
                        ShellQuoted(RQ_BINARY);
  start({.dir = sample, .command = command});
  ASSERT_TRUE(waitFor([&] { return pane().find("Press F1 for Help") != std::string::npos; }))
      << pane();

  send("r");
  send("m");
  ASSERT_TRUE(waitFor([&] { return pane().find("Which month") != std::string::npos; })) << pane();
  send("s");
  send("Enter");
  // The file can be read while the report is still being written. The title alone would not show
  // that the figures are there, so a form feed is awaited as well.
  ASSERT_TRUE(waitFor([&] {
    return ReadFile(printFile).find("Summary Report Through the Month of Sep") != std::string::npos &&
           ReadFile(printFile).find('\f') != std::string::npos;
  })) << pane();

  // One copy serves all the checks below. The move between classes counts once in and once out
  // in-district, the arrival only as out-district in, and 16 + 17 gives the 33 students.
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
  // Only the path is made up here; the folder is left to the script, apart from the sample that
  // SetUp made.
  std::string data = dir + "/start";
  std::string command = "env LANG=C.UTF-8 RQ_DATA_DIR=" + ShellQuoted(data) +
                        " RQ_BUILD_DIR=" + ShellQuoted(FolderOf(RQ_BINARY)) +
                        " RQ_PRINTER=" + ShellQuoted("file:" + printFile) + " bash " +
                        ShellQuoted(std::string(RQ_SOURCE_DIR) + "/scripts/start.sh");
  // No .dir is given, so the data folder is named only by RQ_DATA_DIR.
  start({.command = command});
  ASSERT_TRUE(waitFor([&] { return pane().find("Press F1 for Help") != std::string::npos; }))
      << pane();
  // A calendar file in this folder shows that the sample was laid where RQ_DATA_DIR points.
  EXPECT_TRUE(rq::test::Exists(data + "/FALL26.CAL"));
  send("r");
  send("m");
  ASSERT_TRUE(waitFor([&] { return pane().find("Which month") != std::string::npos; })) << pane();
  send("s");
  send("Enter");
  // The title is enough here, as the other test checks the figures.
  EXPECT_TRUE(waitFor([&] {
    return ReadFile(printFile).find("Summary Report Through the Month of Sep") != std::string::npos;
  })) << pane();
  ASSERT_TRUE(waitFor([&] { return pane().find("Press F1 for Help") != std::string::npos; }));
  send("a");
  send("q");
  EXPECT_TRUE(waitFor([&] { return !sessionRunning(); })) << pane();
}

}  // namespace

// One folder, one order: a district whose classes were made in reverse
// name order gives the Windows build under Wine and the Linux build the
// same mass update questions, in name order, the same class files after the
// same answers, and byte-equal expanded reports.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/test_support.h"
#include "support/tmux_session.h"
#include "support/wait.h"
#include "wine/wine_support.h"

namespace rq {
namespace {

using test::TmuxSession;

// First grade classes beside the sample's SMITH.GR1, made from Z to A.
const std::vector<std::string> kMadeInReverse = {"ZIMMER", "YOUNG", "TAYLOR", "MILLER", "ADAMS"};

class WindowsOrder : public ::testing::Test {
 protected:
  void SetUp() override {
    if (test::WindowsDist().empty()) GTEST_SKIP() << "RQ_WINDOWS_DIST names no Windows build";
    dir = test::MakeTempDir();
    const std::string sample = dir + "/district";
    const std::string maker =
        std::filesystem::path(RQ_BINARY).parent_path().string() + "/tools/rq_make_sample";
    ASSERT_EQ(std::system(("'" + maker + "' '" + sample + "' >/dev/null").c_str()), 0);
    for (const std::string& name : kMadeInReverse) {
      std::filesystem::copy_file(sample + "/SMITH.GR1", sample + "/" + name + ".GR1");
      std::filesystem::copy_file(sample + "/SMITH.CR1", sample + "/" + name + ".CR1");
    }
    for (const char* side : {"/win", "/linux"})
      std::filesystem::copy(sample, dir + side, std::filesystem::copy_options::recursive);
  }
  void TearDown() override {
    if (!dir.empty()) test::RemoveTree(dir);
  }
  // Both programs on their own copy of the folder, printing to a file.
  void start() {
    const std::string printFile = "RQ_PRINTER=file:PRINTOUT.PRN";
    win = std::make_unique<TmuxSession>(test::TmuxStart{
        .command = test::WineProgram("RQ_104A.EXE", dir + "/win", printFile), .cols = 80, .rows = 25});
    linux = std::make_unique<TmuxSession>(test::TmuxStart{
        .command = test::LinuxProgram(dir + "/linux", printFile), .cols = 80, .rows = 25});
    for (TmuxSession* s : sessions()) ASSERT_TRUE(s->waitFor("Press F1 for Help")) << s->pane();
  }
  std::vector<TmuxSession*> sessions() { return {win.get(), linux.get()}; }
  // Keys to both, then the text both must show.
  void both(const std::string& keys, const std::string& waitFor) {
    for (TmuxSession* s : sessions()) {
      s->keys(keys);
      ASSERT_TRUE(s->waitFor(waitFor)) << (s == win.get() ? "Windows" : "Linux") << ", waiting for "
                                       << waitFor << "\n" << s->pane();
    }
  }
  std::map<std::string, std::string> classFiles(const std::string& side) {
    std::map<std::string, std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(dir + side)) {
      const std::string name = e.path().filename().string();
      if (name.size() > 4 && (name.find(".GR") != std::string::npos || name.find(".CR") != std::string::npos))
        files[name] = test::ReadFile(e.path().string());
    }
    return files;
  }
  std::string dir;
  std::unique_ptr<TmuxSession> win, linux;
};

TEST_F(WindowsOrder, TheMassUpdateAsksInNameOrderOnBoth) {
  start();
  std::vector<std::string> classes;
  for (const auto& e : std::filesystem::directory_iterator(dir + "/linux"))
    if (e.path().extension().string().rfind(".G", 0) == 0) classes.push_back(e.path().filename().string());
  std::sort(classes.begin(), classes.end());
  // A snow day on the first day of the calendar.
  both("a m", "Select Code Letter To Apply");
  both("Enter", "FALL26.CAL");
  both("Enter", "Select FIRST Day to UPDATE");
  both("Enter", "Select LAST Day to UPDATE");
  both("Enter", "Do you wish to revise class " + classes[0] + "?");
  // Yes, no, yes, ... in the order asked; each question names the next
  // class in name order.
  for (size_t i = 0; i < classes.size(); ++i) {
    const bool last = i + 1 == classes.size();
    both(i % 2 == 0 ? "y" : "n",
         last ? std::string("Now go manually update") : "Do you wish to revise class " + classes[i + 1] + "?");
  }
  both("Enter", "Press F1 for Help");
  const auto winFiles = classFiles("/win"), linuxFiles = classFiles("/linux");
  ASSERT_EQ(winFiles.size(), linuxFiles.size());
  for (const auto& [name, bytes] : linuxFiles) {
    ASSERT_TRUE(winFiles.count(name)) << name;
    EXPECT_TRUE(winFiles.at(name) == bytes) << name << " differs";
  }
}

TEST_F(WindowsOrder, TheExpandedReportListsTheClassesInNameOrderOnBoth) {
  start();
  both("r e", "Which month");
  both("s Enter", "Press F1 for Help");
  std::string winPrintout, linuxPrintout;
  auto whole = [](const std::string& b) { return b.size() > 3 && b.compare(b.size() - 3, 3, "\f\r\n") == 0; };
  ASSERT_TRUE(test::Eventually([&] {
    winPrintout = test::ReadFile(dir + "/win/PRINTOUT.PRN");
    linuxPrintout = test::ReadFile(dir + "/linux/PRINTOUT.PRN");
    return whole(winPrintout) && whole(linuxPrintout);
  }));
  EXPECT_TRUE(winPrintout == linuxPrintout) << winPrintout << "\n---\n" << linuxPrintout;
  const size_t adams = linuxPrintout.find("ADAMS.GR1"), zimmer = linuxPrintout.find("ZIMMER.GR1");
  ASSERT_NE(adams, std::string::npos);
  EXPECT_LT(adams, linuxPrintout.find("MILLER.GR1"));
  EXPECT_LT(linuxPrintout.find("TAYLOR.GR1"), zimmer);
}

}  // namespace
}  // namespace rq

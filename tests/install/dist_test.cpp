// The distribution folder as the build lays it, and the real installer run
// from a copy of it in a terminal made by tmux.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>

#include "support/test_support.h"
#include "ui/colours.h"

namespace {

using rq::test::Exists;
using rq::test::ReadFile;
namespace fs = std::filesystem;

const std::string kDist = RQ_DIST_DIR;

std::string ShellQuoted(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// A colour file as the customisation writes it (six lines, CR LF, every
// value a real colour), whose pairs the program draws never show text in
// its own background colour: the three roles, the highlighted main pick
// (error foreground on the help background) and, where asked, the menu's
// hot letters (help foreground on the standard background; a monochrome
// display has no third shade for them and shows them underlined).
void ExpectReadableColourFile(const std::string& name, bool hotLetters) {
  SCOPED_TRACE(name);
  const std::string text = ReadFile(kDist + "/" + name);
  rq::ColourScheme s = rq::ParseColourText(text);
  std::string expected;
  for (int v : {s.standardFg, s.standardBg, s.helpFg, s.helpBg, s.errorFg, s.errorBg}) {
    EXPECT_GE(v, 0);
    expected += std::to_string(v) + "\r\n";
  }
  EXPECT_EQ(text, expected);
  EXPECT_LE(s.standardFg, 15);
  EXPECT_LE(s.helpFg, 15);
  EXPECT_LE(s.errorFg, 15);
  EXPECT_LE(s.standardBg, 7);
  EXPECT_LE(s.helpBg, 7);
  EXPECT_LE(s.errorBg, 7);
  EXPECT_NE(s.standardFg % 8, s.standardBg);
  EXPECT_NE(s.helpFg % 8, s.helpBg);
  EXPECT_NE(s.errorFg % 8, s.errorBg);
  EXPECT_NE(s.errorFg % 8, s.helpBg);
  if (hotLetters) {
    EXPECT_NE(s.helpFg % 8, s.standardBg);
  }
}

TEST(DistributionFolder, HoldsTheProgramItsManualBothColourFilesAndTheInstaller) {
  EXPECT_EQ(ReadFile(kDist + "/RQ_104A.EXE"), ReadFile(RQ_BINARY));
  EXPECT_EQ(ReadFile(kDist + "/install"), ReadFile(RQ_INSTALLER));
  EXPECT_EQ(::access((kDist + "/RQ_104A.EXE").c_str(), X_OK), 0);
  ExpectReadableColourFile("RQ_COLORS.DAT", true);
  ExpectReadableColourFile("RQ_MONO.DAT", false);
}

TEST(DistributionFolder, ManualIsPlainTextOfShortLines) {
  std::istringstream manual(ReadFile(kDist + "/RQ_104A.DOC"));
  std::string line;
  int n = 0;
  while (std::getline(manual, line)) {
    ++n;
    EXPECT_LE(line.size(), 78u) << "line " << n;
    for (unsigned char c : line) EXPECT_TRUE(c >= 32 && c < 127) << "line " << n;
  }
  EXPECT_GT(n, 100);
  // A Linux shell runs no program by its bare name from the current folder.
  EXPECT_NE(ReadFile(kDist + "/RQ_104A.DOC").find("type ./RQ"), std::string::npos);
}

class RealInstallerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = rq::test::MakeTempDir();
    dist = dir + "/dist";
    driveC = dir + "/c";
    fs::create_directories(driveC);
    fs::copy(kDist, dist);
    socket = "rq-install-" + std::to_string(::getpid());
  }
  void TearDown() override {
    std::system((tmux() + " kill-server 2>/dev/null").c_str());
    rq::test::RemoveTree(dir);
  }
  std::string tmux() const { return "tmux -L " + socket; }
  // Starts the installer in dist; its standard error and exit code go to files.
  void start() {
    std::string inner = "cd " + ShellQuoted(dist) + " && RQ_DRIVE_C=" + ShellQuoted(driveC) +
                        " ./install 2>" + ShellQuoted(dir + "/stderr") + "; echo $? > " +
                        ShellQuoted(dir + "/rc");
    ASSERT_EQ(std::system((tmux() + " new-session -d -s rq -x 100 -y 30 " +
                           ShellQuoted("env -u RQ_DRIVE_D -u RQ_DRIVE_E sh -c " +
                                       ShellQuoted(inner)))
                              .c_str()),
              0);
  }
  void send(const std::string& keys) { std::system((tmux() + " send-keys -t rq " + keys).c_str()); }
  bool waitForFile(const std::string& path) {
    for (int i = 0; i < 300; ++i) {
      if (Exists(path) && !ReadFile(path).empty()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
  }
  std::string pane() {
    std::string out;
    FILE* p = ::popen((tmux() + " capture-pane -p -t rq 2>/dev/null").c_str(), "r");
    char buf[4096];
    size_t n;
    while (p && (n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    if (p) ::pclose(p);
    return out;
  }
  bool waitForScreen(const std::string& text) {
    for (int i = 0; i < 300; ++i) {
      if (pane().find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
  }

  std::string dir, dist, driveC, socket;
};

TEST_F(RealInstallerTest, InstallsFromTheDistributionFolder) {
  start();
  ASSERT_TRUE(waitForScreen("Rollquill Install Program")) << pane();
  send("x");
  ASSERT_TRUE(waitForScreen("Drive C: (fixed)")) << pane();
  send("Enter");
  ASSERT_TRUE(waitForScreen("Directory Name")) << pane();
  send("M y _ D i s t r i c t Enter");
  ASSERT_TRUE(waitForScreen("type RQ at")) << pane();
  EXPECT_TRUE(waitForScreen(" " + fs::canonical(driveC).string() + "/RQ ")) << pane();
  send("k");
  ASSERT_TRUE(waitForFile(dir + "/rc"));
  EXPECT_EQ(ReadFile(dir + "/rc"), "0\n");
  EXPECT_EQ(ReadFile(driveC + "/MY_DISTRICT/RQ.EXE"), ReadFile(kDist + "/RQ_104A.EXE"));
  EXPECT_EQ(::access((driveC + "/MY_DISTRICT/RQ.EXE").c_str(), X_OK), 0);
  EXPECT_EQ(ReadFile(driveC + "/MY_DISTRICT/rq_export"), ReadFile(kDist + "/rq_export"));
  EXPECT_EQ(::access((driveC + "/MY_DISTRICT/rq_export").c_str(), X_OK), 0);
  EXPECT_EQ(ReadFile(driveC + "/MY_DISTRICT/RQ_104A.DOC"), ReadFile(kDist + "/RQ_104A.DOC"));
  EXPECT_EQ(ReadFile(driveC + "/RQ.BAT"), "@C:\r\n@CD \\My_District\r\nRQ\r\nC:\r\n");
  EXPECT_EQ(ReadFile(dir + "/stderr"), "");
}

TEST_F(RealInstallerTest, MissingSourceIsReportedOnStandardErrorWithExitCodeOne) {
  fs::remove(dist + "/RQ_104A.DOC");
  start();
  ASSERT_TRUE(waitForScreen("Rollquill Install Program")) << pane();
  send("x");
  ASSERT_TRUE(waitForScreen("Drive C: (fixed)")) << pane();
  send("Enter");
  ASSERT_TRUE(waitForScreen("Directory Name")) << pane();
  send("Enter");
  ASSERT_TRUE(waitForFile(dir + "/rc"));
  EXPECT_EQ(ReadFile(dir + "/rc"), "1\n");
  EXPECT_EQ(ReadFile(dir + "/stderr").rfind("Install failed: open RQ_104A.DOC: ", 0), 0u)
      << ReadFile(dir + "/stderr");
  EXPECT_FALSE(Exists(driveC + "/RQ.BAT"));
}

}  // namespace

// The distribution folder as the build lays it, and the real installer run
// from a copy of it in a terminal made by tmux.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "support/test_support.h"
#include "support/tmux_session.h"
#include "support/wait.h"
#include "ui/colours.h"

namespace {

using rq::test::Exists;
using rq::test::ReadFile;
using rq::test::ShellQuoted;
namespace fs = std::filesystem;

const std::string kDist = RQ_DIST_DIR;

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
  }
  void TearDown() override {
    session.reset();
    rq::test::RemoveTree(dir);
  }
  // Starts the installer in dist; its standard error and exit code go to files.
  void start() {
    std::string inner = "cd " + ShellQuoted(dist) + " && RQ_DRIVE_C=" + ShellQuoted(driveC) +
                        " ./install 2>" + ShellQuoted(dir + "/stderr") + "; echo $? > " +
                        ShellQuoted(dir + "/rc");
    session = std::make_unique<rq::test::TmuxSession>(rq::test::TmuxStart{
        .command = "env -u RQ_DRIVE_D -u RQ_DRIVE_E sh -c " + ShellQuoted(inner)});
  }
  void send(const std::string& keys) { session->keys(keys); }
  bool waitForFile(const std::string& path) {
    return rq::test::Eventually([&] { return Exists(path) && !ReadFile(path).empty(); });
  }
  std::string pane() { return session ? session->pane() : ""; }
  bool waitForScreen(const std::string& text) { return session->waitFor(text); }

  std::unique_ptr<rq::test::TmuxSession> session;
  std::string dir, dist, driveC;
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
  EXPECT_EQ(ReadFile(driveC + "/MY_DISTRICT/rq_restore"), ReadFile(kDist + "/rq_restore"));
  EXPECT_EQ(::access((driveC + "/MY_DISTRICT/rq_restore").c_str(), X_OK), 0);
  EXPECT_EQ(ReadFile(driveC + "/MY_DISTRICT/rq_import"), ReadFile(kDist + "/rq_import"));
  EXPECT_EQ(::access((driveC + "/MY_DISTRICT/rq_import").c_str(), X_OK), 0);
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

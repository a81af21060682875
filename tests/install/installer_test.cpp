#include "install/installer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "platform/console.h"
#include "platform/folders.h"
#include "platform/keys.h"
#include "support/test_support.h"

namespace rq {
namespace {

using test::exists;
using test::readFile;
using test::writeFile;

// The current directory is the distribution folder; C: and D: are two
// temporary folders.
class InstallerTest : public test::ScreenTest {
 protected:
  void SetUp() override {
    test::ScreenTest::SetUp();
    driveC = test::makeTempDir();
    driveD = test::makeTempDir();
    setenv("RQ_DRIVE_C", driveC.c_str(), 1);
    setenv("RQ_DRIVE_D", driveD.c_str(), 1);
    unsetenv("RQ_DRIVE_E");
    program = std::string(10000, '\0');
    for (size_t i = 0; i < program.size(); ++i) program[i] = static_cast<char>(i * 7 + 3);
    writeFile("RQ_104A.EXE", program);
    ::chmod("RQ_104A.EXE", 0755);
    writeFile("RQ_104A.DOC", "");
    writeFile("RQ_COLORS.DAT", "15\r\n0\r\n0\r\n15\r\n0\r\n15\r\n");
    writeFile("RQ_MONO.DAT", "7\r\n0\r\n0\r\n7\r\n0\r\n7\r\n");
  }
  void TearDown() override {
    unsetenv("RQ_DRIVE_C");
    unsetenv("RQ_DRIVE_D");
    test::removeTree(driveC);
    test::removeTree(driveD);
    test::ScreenTest::TearDown();
  }
  // Title key, drive pick (Down count), the name as typed, Enter.
  void answer(int downs, const std::string& name) {
    keys({'x'});
    for (int i = 0; i < downs; ++i) keys({key::Down});
    keys({key::Enter});
    type(name);
    keys({key::Enter});
  }
  bool nothingWritten() const {
    return findFiles("*", driveC).empty() && findFiles("*", driveD).empty() &&
           !exists(driveC + "/RQ_93") && !exists(driveD + "/RQ_93");
  }

  std::string driveC, driveD, program;
};

TEST_F(InstallerTest, InstallsOntoDriveDAndWritesTheBatchFileOnC) {
  answer(1, "");  // the proposed RQ_93 taken with Enter
  EXPECT_EQ(RunInstaller(1993), 0);

  EXPECT_TRUE(seenOnScreen("Rollquill Install Program"));
  EXPECT_TRUE(seenOnScreen("Drive C: (fixed) "));
  EXPECT_TRUE(seenOnScreen("Drive D: (fixed) "));
  EXPECT_TRUE(seenOnScreen(" Directory Name D:\\RQ_93"));
  EXPECT_TRUE(seenOnScreen("program will be installed in a directory named \\RQ_93"));

  const std::string folder = driveD + "/RQ_93";
  EXPECT_EQ(readFile(folder + "/RQ.EXE"), program);
  EXPECT_TRUE(exists(folder + "/RQ_104A.DOC"));
  EXPECT_EQ(readFile(folder + "/RQ_104A.DOC"), "");
  EXPECT_EQ(readFile(folder + "/RQ_COLORS.DAT"), readFile("RQ_COLORS.DAT"));
  EXPECT_EQ(readFile(driveC + "/RQ.BAT"), "@D:\r\n@CD \\RQ_93\r\nRQ\r\nC:\r\n");
  struct stat st {};
  ASSERT_EQ(::stat((folder + "/RQ.EXE").c_str(), &st), 0);
  EXPECT_NE(st.st_mode & S_IXUSR, 0u);
  ASSERT_EQ(::stat((driveC + "/RQ").c_str(), &st), 0);
  EXPECT_NE(st.st_mode & S_IXUSR, 0u);
  EXPECT_EQ(readFile(driveC + "/RQ").rfind("#!/bin/sh\n", 0), 0u);

  // No key during the completion wait: 249 steps of 100 ms, then a clear.
  EXPECT_EQ(backend.pauses().size(), 249u);
  EXPECT_EQ(backend.clockMs(), 24900);
  EXPECT_FALSE(onScreen("Rollquill"));
}

TEST_F(InstallerTest, LauncherStartsTheInstalledProgramInItsFolder) {
  writeFile("RQ_104A.EXE", "#!/bin/sh\necho started > marker.txt\n");
  ::chmod("RQ_104A.EXE", 0755);
  answer(0, "Book Keeping");
  ASSERT_EQ(RunInstaller(2026), 0);
  ASSERT_EQ(std::system(("'" + driveC + "/RQ'").c_str()), 0);
  EXPECT_EQ(readFile(driveC + "/BOOK KEEPING/marker.txt"), "started\n");
  EXPECT_EQ(readFile(driveC + "/RQ.BAT"), "@C:\r\n@CD \\Book Keeping\r\nRQ\r\nC:\r\n");
}

TEST_F(InstallerTest, DriveListHoldsTheDrivesUpToTheLastOneWithSpace) {
  struct Case {
    const char* d;
    const char* e;
    bool listsD;
    bool listsE;
  };
  const std::string e = test::makeTempDir();
  const Case cases[] = {
      {nullptr, nullptr, false, false},
      {"d", nullptr, true, false},
      // D: missing between C: and E: is listed all the same.
      {"/nonexistent/rq-drive-d", "e", true, true},
  };
  for (const Case& c : cases) {
    if (c.d)
      setenv("RQ_DRIVE_D", c.d[0] == 'd' ? driveD.c_str() : c.d, 1);
    else
      unsetenv("RQ_DRIVE_D");
    if (c.e)
      setenv("RQ_DRIVE_E", e.c_str(), 1);
    else
      unsetenv("RQ_DRIVE_E");
    keys({'x', key::Esc, 'k'});
    EXPECT_EQ(RunInstaller(1993), 0);
    const std::string list = backend.screensAtKeys()[backend.screensAtKeys().size() - 2];
    EXPECT_NE(list.find("Drive C: (fixed) "), std::string::npos);
    EXPECT_EQ(list.find("Drive D: (fixed) ") != std::string::npos, c.listsD) << c.d;
    EXPECT_EQ(list.find("Drive E: (fixed) ") != std::string::npos, c.listsE);
  }
  unsetenv("RQ_DRIVE_E");
  test::removeTree(e);
}

TEST_F(InstallerTest, OnlyDriveCGivesAOneItemList) {
  unsetenv("RQ_DRIVE_D");
  answer(3, "");  // Down cannot leave the one item
  EXPECT_EQ(RunInstaller(1993), 0);
  EXPECT_FALSE(seenOnScreen("Drive D:"));
  EXPECT_EQ(readFile(driveC + "/RQ_93/RQ.EXE"), program);
  EXPECT_EQ(readFile(driveC + "/RQ.BAT"), "@C:\r\n@CD \\RQ_93\r\nRQ\r\nC:\r\n");
}

TEST_F(InstallerTest, EveryQuestionBeforeTheCopyCanAbortWithNothingWritten) {
  struct Case {
    const char* what;
    std::vector<int> keys;
  };
  const Case cases[] = {
      {"q on the title", {'q'}},
      {"Q on the title", {'Q'}},
      {"Esc on the drive list", {'x', key::Esc}},
      {"Esc on the name", {'x', key::Enter, key::Esc}},
      {"blank name", {'x', key::Enter, ' ', ' ', key::Enter}},
      {"name erased", {'x', key::Enter, key::Del, key::Del, key::Del, key::Del, key::Del,
                       key::Enter}},
  };
  for (const Case& c : cases) {
    backend.pushKeys(c.keys);
    keys({'k'});  // ends the 25-second wait at once
    int64_t before = backend.clockMs();
    EXPECT_EQ(RunInstaller(1993), 0) << c.what;
    EXPECT_EQ(backend.keysLeft(), 0u) << c.what;
    EXPECT_EQ(backend.clockMs(), before) << c.what;
    const std::string& last = backend.screensAtKeys().back();
    EXPECT_NE(last.find("ROLLQUILL install aborted"), std::string::npos) << c.what;
    EXPECT_NE(last.find("for a running version of ROLLQUILL"), std::string::npos) << c.what;
    EXPECT_TRUE(nothingWritten()) << c.what;
  }
}

TEST_F(InstallerTest, NoDriveWithSpaceAborts) {
  setenv("RQ_DRIVE_C", "/nonexistent/rq-drive-c", 1);
  unsetenv("RQ_DRIVE_D");
  keys({'x', 'k'});
  EXPECT_EQ(RunInstaller(1993), 0);
  EXPECT_TRUE(seenOnScreen("ROLLQUILL install aborted"));
}

TEST_F(InstallerTest, NameReachingOutsideTheDriveIsAskedAgain) {
  keys({'x', key::Enter});
  type("..\\..\\x");
  keys({key::Enter, 'k', key::Esc, 'k'});
  EXPECT_EQ(RunInstaller(1993), 0);
  EXPECT_TRUE(seenOnScreen(" Invalid directory name "));
  EXPECT_TRUE(seenOnScreen("ROLLQUILL install aborted"));
  EXPECT_TRUE(nothingWritten());
}

TEST_F(InstallerTest, MissingSourceEndsWithTheReportAndKeepsWhatWasCopied) {
  ::unlink("RQ_104A.DOC");
  answer(1, "");
  EXPECT_EQ(RunInstaller(1993), 1);
  EXPECT_EQ(installFailureReport(), "Install failed: open RQ_104A.DOC: No such file or directory");
  EXPECT_EQ(readFile(driveD + "/RQ_93/RQ.EXE"), program);
  EXPECT_FALSE(exists(driveD + "/RQ_93/RQ_COLORS.DAT"));
  EXPECT_FALSE(exists(driveC + "/RQ.BAT"));
}

TEST_F(InstallerTest, AFileInTheWayOfTheDirectoryIsReported) {
  writeFile(driveD + "/RQ_93", "not a folder");
  answer(1, "");
  EXPECT_EQ(RunInstaller(1993), 1);
  EXPECT_NE(installFailureReport().find("Install failed: create " + driveD + "/RQ_93/RQ.EXE: "),
            std::string::npos);
}

TEST_F(InstallerTest, ExistingDirectoryOfAnyCaseHasItsFilesReplaced) {
  ASSERT_EQ(::mkdir((driveD + "/rq_26").c_str(), 0755), 0);
  writeFile(driveD + "/rq_26/RQ.EXE", std::string(20000, 'o'));
  answer(1, "");
  EXPECT_EQ(RunInstaller(2026), 0);
  EXPECT_FALSE(exists(driveD + "/RQ_26"));
  EXPECT_EQ(readFile(driveD + "/rq_26/RQ.EXE"), program);
  EXPECT_EQ(readFile(driveC + "/RQ.BAT"), "@D:\r\n@CD \\RQ_26\r\nRQ\r\nC:\r\n");
}

// A copy of the disk that shows its names in lower case, installed over a
// folder whose files carry the same names in lower case: every file is
// found and replaced in place, none is left beside a new one.
TEST_F(InstallerTest, NamesOfAnyCaseAreFoundAndReplaced) {
  ASSERT_EQ(::rename("RQ_104A.EXE", "rq_104a.exe"), 0);
  ASSERT_EQ(::rename("RQ_COLORS.DAT", "rq_colors.dat"), 0);
  ::unlink("RQ_104A.DOC");
  writeFile("rq_104a.doc", "manual");
  const std::string folder = driveC + "/RQ_93";
  ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
  writeFile(folder + "/rq.exe", "old program");
  writeFile(folder + "/rq_colors.dat", "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n");
  answer(0, "");
  ASSERT_EQ(RunInstaller(1993), 0) << installFailureReport();
  EXPECT_EQ(readFile(folder + "/rq.exe"), program);
  EXPECT_EQ(readFile(folder + "/RQ_104A.DOC"), "manual");
  EXPECT_EQ(readFile(folder + "/rq_colors.dat"), readFile("rq_colors.dat"));
  EXPECT_EQ(findFiles("*", folder).size(), 3u);
  EXPECT_NE(readFile(driveC + "/RQ").find("exec ./rq.exe "), std::string::npos);
}

TEST_F(InstallerTest, MonochromeDisplayInstallsTheMonochromeColours) {
  backend.setMonochrome(true);
  answer(0, "");
  EXPECT_EQ(RunInstaller(1993), 0);
  EXPECT_EQ(readFile(driveC + "/RQ_93/RQ_COLORS.DAT"), readFile("RQ_MONO.DAT"));
  EXPECT_FALSE(exists(driveC + "/RQ_93/RQ_MONO.DAT"));
}

TEST_F(InstallerTest, KeyEndsTheCompletionWaitAtOnce) {
  answer(0, "");
  keys({'k'});
  EXPECT_EQ(RunInstaller(1993), 0);
  EXPECT_EQ(backend.keysLeft(), 0u);
  EXPECT_TRUE(backend.pauses().empty());
  EXPECT_TRUE(seenOnScreen("the DOS prompt to execute the Rollquill"));
}

}  // namespace
}  // namespace rq

#include "platform/files/replacing_save.h"
#include "platform/files/replacing_save_file.h"

#include <gtest/gtest.h>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/file_writers.h"
#include "support/test_support.h"

namespace rq {
namespace {

class FileReplaceTest : public test::ScreenTest {};

std::vector<std::string> Entries() {
  std::vector<std::string> out;
  DIR* d = ::opendir(".");
  while (dirent* e = ::readdir(d)) {
    std::string n = e->d_name;
    if (n != "." && n != "..") out.push_back(n);
  }
  ::closedir(d);
  std::sort(out.begin(), out.end());
  return out;
}

TEST_F(FileReplaceTest, ReplaceFileKeepsNameAndLeavesNoTemporary) {
  test::WriteFile("smith.gr1", "old");
  EXPECT_EQ(ReplaceFile("SMITH.GR1", "new"), 0);
  EXPECT_EQ(test::ReadFile("smith.gr1"), "new");
  EXPECT_EQ(ReplaceFile("fall93.cal", "cal"), 0);  // a new file is upper case
  EXPECT_EQ(test::ReadFile("FALL93.CAL"), "cal");
  EXPECT_EQ(Entries(), (std::vector<std::string>{"FALL93.CAL", "smith.gr1"}));
}

// By a listed name: the file as it lies, or in upper or lower case, is
// replaced; any other name is created in upper case without a search, so
// a mixed-case file the caller's listing did not give is left beside it.
TEST_F(FileReplaceTest, AListedNameIsReplacedAsItLiesOrCreatedInUpperCase) {
  struct Case {
    const char* onDisk;
    const char* given;
    std::vector<std::string> after;
    const char* written;
  };
  const Case cases[] = {
      {"Smith.Gr1", "Smith.Gr1", {"Smith.Gr1"}, "Smith.Gr1"},
      {"SMITH.GR1", "smith.gr1", {"SMITH.GR1"}, "SMITH.GR1"},
      {"smith.gr1", "SMITH.GR1", {"smith.gr1"}, "smith.gr1"},
      {"", "jones.gr2", {"JONES.GR2"}, "JONES.GR2"},
#ifndef _WIN32  // names that differ only in case are one name on Windows
      {"Smith.Gr1", "smith.GR1", {"SMITH.GR1", "Smith.Gr1"}, "SMITH.GR1"},
#endif
  };
  for (const Case& c : cases) {
    for (const std::string& e : Entries()) ::unlink(e.c_str());
    if (*c.onDisk) test::WriteFile(c.onDisk, "old");
    EXPECT_EQ(ReplaceListedFile(c.given, "new"), 0) << c.given;
    EXPECT_EQ(Entries(), c.after) << c.given;
    EXPECT_EQ(test::ReadFile(c.written), "new") << c.given;
  }
}

#ifndef _WIN32  // Windows files have no permission bits
TEST_F(FileReplaceTest, ReplaceFileKeepsPermissionBits) {
  test::WriteFile("A.GR1", "old");
  ASSERT_EQ(::chmod("A.GR1", 0600), 0);
  ASSERT_EQ(ReplaceFile("A.GR1", "new"), 0);
  struct stat st{};
  ASSERT_EQ(::stat("A.GR1", &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}
#endif

TEST_F(FileReplaceTest, FailedReplaceKeepsTheOldFile) {
  test::WriteFile("A.GR1", "old");
  {
    test::FailingWrites failing;
    EXPECT_EQ(ReplaceFile("A.GR1", "new"), ENOSPC);
  }
  EXPECT_EQ(test::ReadFile("A.GR1"), "old");
  EXPECT_EQ(Entries(), (std::vector<std::string>{"A.GR1"}));
}

// A test that throws through a failing writer must not leave it in place
// for the tests after it.
TEST_F(FileReplaceTest, TheRealWriterIsBackWhenAFailingOneGoesByAnException) {
  try {
    test::FailingWrites failing;
    ASSERT_EQ(ReplaceFile("A.GR1", "new"), ENOSPC);
    throw std::runtime_error("the test stops here");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(ReplaceFile("A.GR1", "new"), 0);
  EXPECT_EQ(test::ReadFile("A.GR1"), "new");
}

TEST_F(FileReplaceTest, AReadOnlyFileIsNotWrittenOver) {
  test::WriteFile("C.CAL", "old");
  ASSERT_EQ(::chmod("C.CAL", 0444), 0);
  EXPECT_EQ(ReplaceFile("c.cal", "new"), EACCES);
  EXPECT_EQ(test::ReadFile("C.CAL"), "old");
  EXPECT_EQ(Entries(), (std::vector<std::string>{"C.CAL"}));
}

TEST_F(FileReplaceTest, RealWriterFailureLeavesNoTemporary) {
  // A target that is a directory makes the rename fail after the
  // temporary file was written.
  ASSERT_EQ(::mkdir("B.GR1", 0755), 0);
  test::WriteFile("B.GR1/inside", "x");
  EXPECT_NE(WriteWholeFile("B.GR1", "new"), 0);
  EXPECT_EQ(Entries(), (std::vector<std::string>{"B.GR1"}));
}

#ifndef _WIN32  // links need rights a Windows user seldom has
TEST_F(FileReplaceTest, ASaveThroughALinkWritesTheFileItNamesAndTheLinkStays) {
  ASSERT_EQ(::mkdir("shared", 0755), 0);
  test::WriteFile("shared/SMITH.GR1", "old");
  test::WriteFile("shared/FALL93.CAL", "old");
  ASSERT_EQ(::symlink("shared/SMITH.GR1", "SMITH.GR1"), 0);
  ASSERT_EQ(::symlink("FALL93.CAL", "shared/LINK.CAL"), 0);  // relative to its own folder
  ASSERT_EQ(::symlink("shared/LINK.CAL", "FALL93.CAL"), 0);  // a link to a link
  ASSERT_EQ(::symlink("shared/NEW.CR1", "NEW.CR1"), 0);      // names a file not yet made

  EXPECT_EQ(ReplaceFile("smith.gr1", "new"), 0);
  EXPECT_EQ(ReplaceFile("FALL93.CAL", "cal"), 0);
  EXPECT_EQ(ReplaceFile("NEW.CR1", "made"), 0);

  EXPECT_EQ(test::ReadFile("shared/SMITH.GR1"), "new");
  EXPECT_EQ(test::ReadFile("shared/FALL93.CAL"), "cal");
  EXPECT_EQ(test::ReadFile("shared/NEW.CR1"), "made");
  for (const char* link : {"SMITH.GR1", "FALL93.CAL", "NEW.CR1", "shared/LINK.CAL"}) {
    struct stat st{};
    ASSERT_EQ(::lstat(link, &st), 0) << link;
    EXPECT_TRUE(S_ISLNK(st.st_mode)) << link;
  }
  // The temporary files stood beside the targets and are gone.
  EXPECT_EQ(Entries(), (std::vector<std::string>{"FALL93.CAL", "NEW.CR1", "SMITH.GR1", "shared"}));
  ASSERT_EQ(::chdir("shared"), 0);
  EXPECT_EQ(Entries(), (std::vector<std::string>{"FALL93.CAL", "LINK.CAL", "NEW.CR1", "SMITH.GR1"}));
}

TEST_F(FileReplaceTest, ALinkToAReadOnlyFileOrInACircleIsNotSavedThrough) {
  test::WriteFile("LOCKED", "old");
  ASSERT_EQ(::chmod("LOCKED", 0444), 0);
  ASSERT_EQ(::symlink("LOCKED", "A.GR1"), 0);
  ASSERT_EQ(::symlink("C.GR1", "B.GR1"), 0);
  ASSERT_EQ(::symlink("B.GR1", "C.GR1"), 0);
  EXPECT_EQ(ReplaceFile("A.GR1", "new"), EACCES);
  EXPECT_EQ(ReplaceFile("B.GR1", "new"), ELOOP);
  EXPECT_EQ(test::ReadFile("LOCKED"), "old");
  EXPECT_EQ(Entries(), (std::vector<std::string>{"A.GR1", "B.GR1", "C.GR1", "LOCKED"}));
}
#endif

// At Quit only the temporary files nobody writes are removed, whatever
// process id their names hold: another copy of the program, on this machine
// or another, may be writing its own in the same folder.
TEST_F(FileReplaceTest, OnlyTheTemporariesNobodyWritesAreRemoved) {
  const std::string prefix = kTempPrefix;
  const std::string ours = prefix + std::to_string(::getpid()) + "-1";
  const std::string alive = prefix + "1-2";  // a live process id, and no writer
  const std::string noPid = prefix + "left-by-a-crash";
  for (const std::string& n : {ours, alive, noPid}) test::WriteFile(n, "junk");
  ASSERT_EQ(::mkdir((prefix + "folder").c_str(), 0755), 0);  // not a file: left alone
  test::WriteFile("KEEP.CAL", "x");
  {
    ReplacingFile inFlight("KEEP.CAL");
    ASSERT_TRUE(inFlight.write("new"));
    RemoveStaleTemporaries();
    std::vector<std::string> after = Entries();
    EXPECT_EQ(after.size(), 3u);  // KEEP.CAL, the folder and the file in flight
    EXPECT_EQ(std::count(after.begin(), after.end(), "KEEP.CAL"), 1);
    EXPECT_EQ(std::count(after.begin(), after.end(), prefix + "folder"), 1);
    ASSERT_EQ(inFlight.commit(), 0);
  }
  EXPECT_EQ(test::ReadFile("KEEP.CAL"), "new");
  EXPECT_EQ(Entries(), (std::vector<std::string>{prefix + "folder", "KEEP.CAL"}));
}

}  // namespace
}  // namespace rq

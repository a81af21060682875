/*
 * Checks that a file has one lock holder at a time, whichever spelling, link or process asks for
 * it, and that a stamp tells a replaced file from an untouched one. The lock lives in a hidden
 * file beside the real one, so the tests look at that file's name, place and mode as well as at
 * the answers lock() gives. Each test works in a fresh folder holding SMITH.GR1.
 */
#include "platform/files/file_lock.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#ifndef _WIN32
#include <signal.h>
#include <sys/wait.h>
#endif

#include <filesystem>

#include "platform/files/file_names.h"
#include "platform/files/file_stamp.h"
#include "platform/files/file_system.h"
#include "platform/files/folders.h"
#include "support/test_support.h"

namespace rq {
namespace {

using Result = FileLock::Result;

class FileLockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = test::MakeTempDir();
    test::WriteFile(dir + "/SMITH.GR1", "class");
  }
  void TearDown() override { test::RemoveTree(dir); }
  std::string dir;
};

TEST_F(FileLockTest, OneHolderPerFileWhateverTheSpellingUntilItLetsGo) {
  FileLock first, second, other;
  ASSERT_EQ(first.lock(dir + "/SMITH.GR1"), Result::Held);
  // Another description of the same lock file, as another copy would have.
  EXPECT_EQ(second.lock(dir + "/smith.gr1"), Result::InUse);
  // A refused lock leaves its object empty and usable: the same one gets the file further down,
  // once the first holder has let go.
  EXPECT_FALSE(second.held());
  test::WriteFile(dir + "/JONES.GR1", "class");
  EXPECT_EQ(other.lock(dir + "/JONES.GR1"), Result::Held);

  first.unlock();
  EXPECT_EQ(second.lock(dir + "/SMITH.GR1"), Result::Held);
  {
    FileLock gone;
    EXPECT_EQ(gone.lock(dir + "/JONES.GR1"), Result::InUse);
  }
  // Assigning an empty lock over a held one must release JONES.GR1, or the next line would get
  // InUse.
  other = FileLock();  // a lock that goes lets go
  EXPECT_EQ(first.lock(dir + "/JONES.GR1"), Result::Held);
}

#ifdef _WIN32
// Without links (they need rights a Windows user seldom has) and without
// modes.
TEST_F(FileLockTest, TheLockFileIsHiddenBesideTheRealFile) {
  ASSERT_EQ(::mkdir((dir + "/shared").c_str(), 0755), 0);
  test::WriteFile(dir + "/shared/REAL.GR1", "class");
  // Asked for in lower case, the lock file's name still takes the spelling on disk, so every
  // spelling leads to one lock file.
  const std::string name = LockFileName(dir + "/shared/real.gr1");
  EXPECT_EQ(BaseName(name), ".rq-lock-REAL.GR1");
  EXPECT_TRUE(SameFile(DirName(name), dir + "/shared")) << name;
  FileLock held;
  ASSERT_EQ(held.lock(dir + "/shared/real.gr1"), Result::Held);
  EXPECT_TRUE(test::Exists(dir + "/shared/.rq-lock-REAL.GR1"));
  EXPECT_EQ(FindFiles("*", dir + "/shared"), std::vector<std::string>{"REAL.GR1"});
}
#endif

// Links, fork and /proc: POSIX only (the lock between two Windows processes
// has its own test).
#ifndef _WIN32
TEST_F(FileLockTest, TheLockFileIsHiddenBesideTheRealFileAndWritableForAll) {
  ASSERT_EQ(::mkdir((dir + "/shared").c_str(), 0755), 0);
  test::WriteFile(dir + "/shared/REAL.GR1", "class");
  ASSERT_EQ(::symlink((dir + "/shared/REAL.GR1").c_str(), (dir + "/LINK.GR1").c_str()), 0);
  EXPECT_EQ(LockFileName(dir + "/LINK.GR1"), dir + "/shared/.rq-lock-REAL.GR1");

  FileLock viaLink, direct;
  // A mask of 022 would cut a plain create with 0666 down to 0644, so the mode check at the end
  // passes only if the lock file's mode is made independent of the mask. The mask belongs to the
  // whole process and is put back before any assertion can leave the test.
  const mode_t oldMask = ::umask(022);
  const Result r = viaLink.lock(dir + "/LINK.GR1");
  ::umask(oldMask);
  ASSERT_EQ(r, Result::Held);
  EXPECT_EQ(direct.lock(dir + "/shared/REAL.GR1"), Result::InUse);
  EXPECT_EQ(FindFiles("*", dir + "/shared"), std::vector<std::string>{"REAL.GR1"});
  struct stat st{};
  ASSERT_EQ(::stat((dir + "/shared/.rq-lock-REAL.GR1").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0666u);
}

TEST_F(FileLockTest, AHolderKilledWithSigkillLeavesNothingThatBlocks) {
  // The child reports through this pipe after its lock attempt, so the parent does not try the
  // file too early.
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    FileLock lock;
    char c = lock.lock(dir + "/SMITH.GR1") == Result::Held ? 'y' : 'n';
    // _exit ends the child without running the exit handlers it inherited from the test program.
    if (::write(ready[1], &c, 1) != 1) ::_exit(1);
    for (;;) ::pause();
  }
  ::close(ready[1]);
  char c = 0;
  // The parent has closed its own write end by now; if the child died without writing, read
  // returns 0 here instead of waiting forever.
  ASSERT_EQ(::read(ready[0], &c, 1), 1);
  ::close(ready[0]);
  ASSERT_EQ(c, 'y');
  FileLock mine;
  EXPECT_EQ(mine.lock(dir + "/SMITH.GR1"), Result::InUse);
  ::kill(pid, SIGKILL);
  // kill can return before the child is gone. Waiting for its end makes sure that its descriptors
  // are closed before the lock is tried again.
  int status = 0;
  ::waitpid(pid, &status, 0);
  EXPECT_EQ(mine.lock(dir + "/SMITH.GR1"), Result::Held);
}

// Nobody can create a file in /proc, so this must be told apart from a file that somebody else
// holds.
TEST_F(FileLockTest, AFolderWithoutRoomForALockFileGivesNoLocks) {
  FileLock lock;
  EXPECT_EQ(lock.lock("/proc/version"), Result::NoLocks);
}
#endif

TEST_F(FileLockTest, TheStampChangesWithAReplaceAndNotWithARead) {
  const FileStamp before = StampOf(dir + "/smith.gr1");
  ASSERT_TRUE(before.exists);
  EXPECT_EQ(test::ReadFile(dir + "/SMITH.GR1"), "class");
  EXPECT_EQ(StampOf(dir + "/SMITH.GR1"), before);
  // The new file is written while the old one still exists, so the two are distinct files when the
  // rename swaps them.
  test::WriteFile(dir + "/NEW", "class");
  std::filesystem::rename(dir + "/NEW", dir + "/SMITH.GR1");  // replaces on Windows too
  EXPECT_NE(StampOf(dir + "/SMITH.GR1"), before);  // same bytes, another file
  EXPECT_FALSE(StampOf(dir + "/GONE.GR1").exists);
}

}  // namespace
}  // namespace rq

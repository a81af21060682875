// A file written in pieces replaces its target only when committed whole.
#include "platform/files/replacing_save_file.h"

#include <gtest/gtest.h>
#include <dirent.h>
#ifndef _WIN32
#include <sys/resource.h>
#endif

#include <algorithm>
#include <cerrno>
#include <csignal>

#include "platform/files/file_operation_seam.h"
#include "support/test_support.h"

namespace rq {
namespace {

class ReplacingFileTest : public test::ScreenTest {
 protected:
  std::vector<std::string> entries() const {
    std::vector<std::string> names;
    DIR* d = ::opendir(".");
    while (dirent* e = ::readdir(d))
      if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") names.push_back(e->d_name);
    ::closedir(d);
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(ReplacingFileTest, PiecesReachTheTargetOnlyAtTheCommit) {
  test::WriteFile("out.csv", "old");
  {
    ReplacingFile f("out.csv");
    EXPECT_TRUE(f.write("a,b\r\n"));
    EXPECT_TRUE(f.write("1,2\r\n"));
    EXPECT_EQ(test::ReadFile("out.csv"), "old");
    EXPECT_EQ(f.commit(), 0);
  }
  // Taken as given: no upper-casing of a new name, no temporary left.
  EXPECT_EQ(test::ReadFile("out.csv"), "a,b\r\n1,2\r\n");
  EXPECT_EQ(entries(), std::vector<std::string>{"out.csv"});
}

TEST_F(ReplacingFileTest, DroppedOrFailedLeavesTheOldFileAndNoTemporary) {
  test::WriteFile("out.csv", "old");
  {
    ReplacingFile f("out.csv");
    EXPECT_TRUE(f.write("never committed"));
  }
  EXPECT_EQ(test::ReadFile("out.csv"), "old");
  EXPECT_EQ(entries(), std::vector<std::string>{"out.csv"});

  // A file size limit makes the second piece fail, as a full disk would;
  // Windows has no such limit, so there the seam fails it.
#ifdef _WIN32
  int writes = 0;
  SetFileOperationSeam([&writes](FileOperation op, const std::string&) {
    return op == FileOperation::Write && ++writes >= 2 ? ENOSPC : 0;
  });
  const int failure = ENOSPC;
#else
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit old{};
  ::getrlimit(RLIMIT_FSIZE, &old);
  rlimit small = old;
  small.rlim_cur = 100;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  const int failure = EFBIG;
#endif
  int committed = 0;
  {
    ReplacingFile f("out.csv");
    EXPECT_TRUE(f.write(std::string(60, 'x')));
    EXPECT_FALSE(f.write(std::string(60, 'y')));
    EXPECT_FALSE(f.write("z"));
    committed = f.commit();
  }
#ifdef _WIN32
  SetFileOperationSeam(nullptr);
#else
  ::setrlimit(RLIMIT_FSIZE, &old);
#endif
  EXPECT_EQ(committed, failure);
  EXPECT_EQ(test::ReadFile("out.csv"), "old");
  EXPECT_EQ(entries(), std::vector<std::string>{"out.csv"});
}

TEST_F(ReplacingFileTest, MissingFolderFailsAtOnce) {
  ReplacingFile f("no-such-folder/out.csv");
  const int missing = ENOENT;  // on Windows too, where it is "path not found"
  EXPECT_EQ(f.error(), missing);
  EXPECT_FALSE(f.write("x"));
  EXPECT_EQ(f.commit(), missing);
}

}  // namespace
}  // namespace rq

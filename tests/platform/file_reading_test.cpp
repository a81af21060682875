/*
 * Runs FileExists, ReadWholeFile and ReadExistingFile against real files, folders, pipes and a
 * read that breaks off. A refused read is told by false, a failed one by a RunTimeStop carrying a
 * code, and a good one fills the caller's string up to a limit.
 */
#include "platform/files/file_reading.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#ifndef _WIN32
#include <dirent.h>
#endif
#include <unistd.h>

#include <algorithm>
#include <string>

#include "platform/program/run_time_error.h"
#include "support/test_support.h"

namespace rq {
namespace {

class FileReadingTest : public test::ScreenTest {};

TEST_F(FileReadingTest, FileExists) {
  test::WriteFile("CLASS.GR1", "x");
  test::WriteFile("LOCKED.GR1", "x");
  ASSERT_EQ(::chmod("LOCKED.GR1", 0444), 0);
  ASSERT_EQ(::mkdir("FOLDER.GR1", 0755), 0);
  EXPECT_TRUE(FileExists("CLASS.GR1"));
  EXPECT_TRUE(FileExists("class.gr1"));
  EXPECT_FALSE(FileExists("LOCKED.GR1"));  // read-only, even when run as root
  EXPECT_FALSE(FileExists("FOLDER.GR1"));
  EXPECT_FALSE(FileExists("MISSING.GR1"));
  EXPECT_FALSE(FileExists(""));
}

#ifndef _WIN32  // /proc
// The count takes in the entries . and .. and the descriptor opendir itself holds, so it means
// something only beside another count made the same way.
int OpenDescriptors() {
  int n = 0;
  DIR* d = ::opendir("/proc/self/fd");
  while (::readdir(d)) ++n;
  ::closedir(d);
  return n;
}

TEST_F(FileReadingTest, AFailedReadIsARunTimeErrorAndLeavesNoDescriptorOpen) {
  int before = OpenDescriptors();
  std::string got;
  try {
    // An ordinary file by its mode whose read fails: address 0 is unmapped.
    (void)ReadWholeFile("/proc/self/mem", got, 100);
    ADD_FAILURE() << "the read did not fail";
  } catch (const RunTimeStop& stop) {
    EXPECT_EQ(stop.code, dos_error::ReadError);
  }
  EXPECT_EQ(OpenDescriptors(), before);
}
#endif

TEST_F(FileReadingTest, ReadsTakeOrdinaryFilesOnlyAndNoMoreThanTheLimit) {
  test::WriteFile("LONG.CAL", std::string(5000, 'x'));
  ASSERT_EQ(::mkdir("FOLDER.CAL", 0755), 0);
  // Text that is there beforehand shows that a refused read leaves the caller's string untouched.
  std::string got = "left";
  EXPECT_FALSE(ReadWholeFile("FOLDER.CAL", got, 100));
#ifndef _WIN32  // Windows has no FIFOs
  ASSERT_EQ(::mkfifo("PIPE.CAL", 0644), 0);
  EXPECT_FALSE(ReadWholeFile("pipe.cal", got, 100));
  EXPECT_FALSE(ReadExistingFile("PIPE.CAL", got, 100));
#endif
  EXPECT_EQ(got, "left");
  // A limit of 4999 yields 4999 of the 5000 bytes, while 5001 yields 5000: a limit past the end is
  // no error.
  for (size_t limit : {1, 4096, 4999, 5000, 5001, 100000}) {
    ASSERT_TRUE(ReadExistingFile("long.cal", got, limit));
    EXPECT_EQ(got.size(), std::min<size_t>(limit, 5000)) << limit;
  }
}

}  // namespace
}  // namespace rq

#include "platform/file_reading.h"

#include <gtest/gtest.h>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>

#include "platform/run_time_error.h"
#include "support/test_support.h"

namespace rq {
namespace {

class FileReadingTest : public test::ScreenTest {};

TEST_F(FileReadingTest, FileExists) {
  test::writeFile("CLASS.GR1", "x");
  test::writeFile("LOCKED.GR1", "x");
  ASSERT_EQ(::chmod("LOCKED.GR1", 0444), 0);
  ASSERT_EQ(::mkdir("FOLDER.GR1", 0755), 0);
  EXPECT_TRUE(fileExists("CLASS.GR1"));
  EXPECT_TRUE(fileExists("class.gr1"));
  EXPECT_FALSE(fileExists("LOCKED.GR1"));  // read-only, even when run as root
  EXPECT_FALSE(fileExists("FOLDER.GR1"));
  EXPECT_FALSE(fileExists("MISSING.GR1"));
  EXPECT_FALSE(fileExists(""));
}

int openDescriptors() {
  int n = 0;
  DIR* d = ::opendir("/proc/self/fd");
  while (::readdir(d)) ++n;
  ::closedir(d);
  return n;
}

TEST_F(FileReadingTest, AFailedReadIsARunTimeErrorAndLeavesNoDescriptorOpen) {
  int before = openDescriptors();
  std::string got;
  try {
    // An ordinary file by its mode whose read fails: address 0 is unmapped.
    readWholeFile("/proc/self/mem", got, 100);
    ADD_FAILURE() << "the read did not fail";
  } catch (const RunTimeStop& stop) {
    EXPECT_EQ(stop.code, dos_error::ReadError);
  }
  EXPECT_EQ(openDescriptors(), before);
}

TEST_F(FileReadingTest, ReadsTakeOrdinaryFilesOnlyAndNoMoreThanTheLimit) {
  test::writeFile("LONG.CAL", std::string(5000, 'x'));
  ASSERT_EQ(::mkdir("FOLDER.CAL", 0755), 0);
  ASSERT_EQ(::mkfifo("PIPE.CAL", 0644), 0);
  std::string got = "left";
  EXPECT_FALSE(readWholeFile("FOLDER.CAL", got, 100));
  EXPECT_FALSE(readWholeFile("pipe.cal", got, 100));
  EXPECT_FALSE(readExistingFile("PIPE.CAL", got, 100));
  EXPECT_EQ(got, "left");
  for (size_t limit : {1, 4096, 4999, 5000, 5001, 100000}) {
    ASSERT_TRUE(readExistingFile("long.cal", got, limit));
    EXPECT_EQ(got.size(), std::min<size_t>(limit, 5000)) << limit;
  }
}

}  // namespace
}  // namespace rq

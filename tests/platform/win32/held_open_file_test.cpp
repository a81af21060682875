// A file some other program holds open without sharing: Windows refuses
// every other handle to it, which must read as a file in use, not a
// missing one.
#include <gtest/gtest.h>
#include <windows.h>

#include <cerrno>
#include <string>

#include "platform/file_lock.h"
#include "platform/file_reading.h"
#include "platform/win32/wide_names.h"
#include "support/test_support.h"

namespace rq {
namespace {

class HeldOpenFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = test::MakeTempDir();
    path = dir + "/SMITH.GR1";
    test::WriteFile(path, "class");
  }
  void TearDown() override {
    Release();
    test::RemoveTree(dir);
  }
  // Share mode 0, as an editor or a backup tool may open it.
  void HoldWithoutSharing() {
    holder = CreateFileW(WideName(path).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
  }
  void Release() {
    if (holder != INVALID_HANDLE_VALUE) CloseHandle(holder);
    holder = INVALID_HANDLE_VALUE;
  }
  std::string dir, path;
  HANDLE holder = INVALID_HANDLE_VALUE;
};

TEST_F(HeldOpenFileTest, LockForAChangeSaysInUseUntilTheHolderLetsGo) {
  HoldWithoutSharing();
  FileLock lock;
  EXPECT_EQ(lock.lock(path), FileLock::Result::InUse);
  EXPECT_FALSE(lock.held());
  Release();
  EXPECT_EQ(lock.lock(path), FileLock::Result::Held);
}

TEST_F(HeldOpenFileTest, MissingFileIsStillNoFile) {
  FileLock lock;
  EXPECT_EQ(lock.lock(dir + "/JONES.GR1"), FileLock::Result::NoFile);
}

TEST_F(HeldOpenFileTest, ReadOnlyLookGivesAReadErrorNotAMissingFile) {
  HoldWithoutSharing();
  std::string bytes;
  int readError = 0;
  EXPECT_FALSE(ReadWholeFile(path, bytes, 1000, readError));
  EXPECT_EQ(readError, EACCES);
  Release();
  EXPECT_TRUE(ReadWholeFile(path, bytes, 1000, readError));
  EXPECT_EQ(readError, 0);
  EXPECT_EQ(bytes, "class");
}

}  // namespace
}  // namespace rq

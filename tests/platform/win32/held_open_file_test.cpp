// A file some other program holds open without sharing: Windows refuses
// every other handle to it, which must read as a file in use, not a
// missing one. And a file another program reads for a moment, which
// Windows will not let a save replace until it lets go.
#include <gtest/gtest.h>
#include <windows.h>
#undef ReplaceFile

#include <cerrno>
#include <functional>
#include <string>
#include <thread>

#include "platform/files/file_lock.h"
#include "platform/files/file_operation_seam.h"
#include "platform/files/file_reading.h"
#include "platform/files/replacing_save.h"
#include "platform/files/file_system.h"
#include "platform/threads/flush_pool.h"
#include "platform/files/folder_handle.h"
#include "platform/files/folders.h"
#include "platform/files/win32/wide_names.h"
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

// Another copy appending to the journal locks all of it from its write to
// its flush. A read meanwhile waits for it; one that never lets go still
// ends in a read error.
// Windows refuses a read of a locked range through any other handle; Wine
// does not.
bool ALockedRangeRefusesReads(const std::string& path) {
  HANDLE other = CreateFileW(WideName(path).c_str(), GENERIC_READ,
                             FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                             OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  char byte = 0;
  DWORD got = 0;
  const bool refused = !ReadFile(other, &byte, 1, &got, nullptr) && GetLastError() == ERROR_LOCK_VIOLATION;
  CloseHandle(other);
  return refused;
}

TEST_F(HeldOpenFileTest, AReadWaitsForALockedRangeToBeLetGo) {
  for (bool letGo : {true, false}) {
    SCOPED_TRACE(letGo ? "let go after 50 ms" : "held");
    holder = CreateFileW(WideName(path).c_str(), GENERIC_READ | GENERIC_WRITE,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    OVERLAPPED whole{};
    ASSERT_TRUE(LockFileEx(holder, LOCKFILE_EXCLUSIVE_LOCK, 0, MAXDWORD, MAXDWORD, &whole));
    if (!ALockedRangeRefusesReads(path)) {
      Release();
      GTEST_SKIP() << "this system lets other handles read a locked range";
    }
    std::thread letter;
    if (letGo) letter = std::thread([this] {
      Sleep(50);
      Release();
    });
    std::string bytes;
    int readError = 0;
    const bool read = ReadWholeFile(path, bytes, 1000, readError);
    if (letter.joinable()) letter.join();
    Release();
    if (letGo) {
      EXPECT_TRUE(read);
      EXPECT_EQ(readError, 0);
      EXPECT_EQ(bytes, "class");
    } else {
      EXPECT_FALSE(read);
      EXPECT_EQ(readError, EACCES);
    }
  }
}

// The ways a file is put over one already there: 0 or the errno.
struct PutOver {
  const char* what;
  std::function<int(const std::string& dir, const std::string& path)> put;
};

const PutOver kPutsOver[] = {
    {"a save", [](const std::string&, const std::string& path) { return ReplaceFile(path, "new"); }},
    {"a save through the flushing pool",
     [](const std::string&, const std::string& path) {
       FlushPool pool;
       if (int e = WriteWholeFile(path, "new", nullptr, &pool)) return e;
       pool.endBatch();
       const auto failed = pool.finish();
       return failed.empty() ? 0 : failed.front().error;
     }},
    {"a rename over it",
     [](const std::string& dir, const std::string& path) {
       test::WriteFile(dir + "/NEW.GR1", "new");
       return RenameOver(dir + "/NEW.GR1", path);
     }},
    {"a rename in its folder",
     [](const std::string& dir, const std::string&) {
       test::WriteFile(dir + "/NEW.GR1", "new");
       FolderHandle folder;
       if (int e = folder.open(dir)) return e;
       return folder.rename("NEW.GR1", "SMITH.GR1");
     }},
};

// Another program (a report of another copy, a virus scanner) opens the
// file, sharing everything, just as it is about to be replaced.
class ReadAtTheReplaceTest : public HeldOpenFileTest {
 protected:
  void TearDown() override {
    SetFileOperationSeam(nullptr);
    if (letter.joinable()) letter.join();
    HeldOpenFileTest::TearDown();
  }
  // Opens the file at the rename's seam; with letGo, a thread closes it
  // 50 ms later, well after the first try has met it.
  void ReadAtTheRename(bool letGo) {
    SetFileOperationSeam([this, letGo](FileOperation op, const std::string& at) {
      if (op != FileOperation::Rename || at.find("SMITH.GR1") == std::string::npos ||
          holder != INVALID_HANDLE_VALUE)
        return 0;
      holder = CreateFileW(WideName(path).c_str(), GENERIC_READ,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
      if (letGo) letter = std::thread([this] {
        Sleep(50);
        Release();
      });
      return 0;
    });
  }
  std::vector<std::string> Temporaries() { return FindFiles(std::string(kTempPrefix) + "*", dir); }
  std::thread letter;
};

TEST_F(ReadAtTheReplaceTest, TheReplaceWaitsForAReaderThatLetsGo) {
  for (const PutOver& p : kPutsOver) {
    SCOPED_TRACE(p.what);
    test::WriteFile(path, "class");
    ReadAtTheRename(true);
    EXPECT_EQ(p.put(dir, path), 0);
    ASSERT_TRUE(letter.joinable()) << "the reader never opened the file";
    letter.join();
    SetFileOperationSeam(nullptr);
    EXPECT_EQ(test::ReadFile(path), "new");
    EXPECT_TRUE(Temporaries().empty());
  }
}

TEST_F(ReadAtTheReplaceTest, AReaderThatKeepsTheFileRefusesTheSaveAndItStaysOld) {
  for (const PutOver& p : kPutsOver) {
    SCOPED_TRACE(p.what);
    test::WriteFile(path, "class");
    ReadAtTheRename(false);
    EXPECT_EQ(p.put(dir, path), EACCES);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE) << "the reader never opened the file";
    Release();
    SetFileOperationSeam(nullptr);
    EXPECT_EQ(test::ReadFile(path), "class");
    EXPECT_TRUE(Temporaries().empty());
    DeleteFileW(WideName(dir + "/NEW.GR1").c_str());
  }
}

}  // namespace
}  // namespace rq

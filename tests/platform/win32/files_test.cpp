// The data files on Windows between processes: this test binary starts
// itself again as the other process, running one of the Win32Other tests
// (which do nothing when run on their own).
#include <windows.h>
#undef ReplaceFile

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/files/file_lock.h"
#include "platform/files/replacing_save.h"
#include "platform/files/file_stamp.h"
#include "platform/files/folders.h"
#include "support/file_writers.h"
#include "support/test_support.h"

namespace rq {
namespace {

constexpr const char* kOtherFile = "RQ_OTHER_FILE";

std::string OtherFile() {
  const char* f = std::getenv(kOtherFile);
  return f ? f : "";
}

// Starts this binary running one test with the file named in its
// environment; the process handle, closed by the caller.
HANDLE StartOther(const std::string& test, const std::string& file) {
  wchar_t self[MAX_PATH];
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring line = L"\"" + std::wstring(self) + L"\" --gtest_brief=1 --gtest_filter=" +
                      std::wstring(test.begin(), test.end());
  SetEnvironmentVariableA(kOtherFile, file.c_str());
  STARTUPINFOW start{};
  start.cb = sizeof start;
  PROCESS_INFORMATION info{};
  const BOOL made = CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                   nullptr, &start, &info);
  SetEnvironmentVariableA(kOtherFile, nullptr);
  if (!made) return nullptr;
  CloseHandle(info.hThread);
  return info.hProcess;
}

// The other process's exit code once it ends.
DWORD EndOf(HANDLE process) {
  WaitForSingleObject(process, 120000);
  DWORD code = 1;
  GetExitCodeProcess(process, &code);
  CloseHandle(process);
  return code;
}

DWORD RunOther(const std::string& test, const std::string& file) {
  HANDLE p = StartOther(test, file);
  return p ? EndOf(p) : 1;
}

class Win32FilesTest : public ::testing::Test {
 protected:
  void SetUp() override { dir = test::MakeTempDir(); }
  void TearDown() override { test::RemoveTree(dir); }
  std::vector<std::string> Temporaries() { return FindFiles(std::string(kTempPrefix) + "*", dir); }
  std::string dir;
};

const std::string kOld(64 * 1024, 'a');
const std::string kNew(64 * 1024, 'b');

// The other process: reads the file again and again as another program
// would, until told to stop, and fails on any read that is not one whole
// version.
TEST(Win32Other, ReadsWholeVersions) {
  if (OtherFile().empty()) GTEST_SKIP() << "run by Win32FilesTest";
  const std::string stop = OtherFile() + ".stop";
  for (int reads = 0; reads < 2000 && GetFileAttributesA(stop.c_str()) == INVALID_FILE_ATTRIBUTES;
       ++reads) {
    std::ifstream in(OtherFile(), std::ios::binary);
    if (!in) continue;  // between versions a reader may find the name taken
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    ASSERT_TRUE(bytes == kOld || bytes == kNew) << bytes.size() << " bytes";
  }
}

TEST_F(Win32FilesTest, AReaderInAnotherProcessSeesOldOrNewBytesWhole) {
  const std::string file = dir + "/SMITH.GR1";
  test::WriteFile(file, kOld);
  HANDLE reader = StartOther("Win32Other.ReadsWholeVersions", file);
  ASSERT_NE(reader, nullptr);
  int saved = 0;
  for (int i = 0; i < 200; ++i) {
    const std::string& bytes = i % 2 ? kOld : kNew;
    // A reader holding the file without delete sharing may refuse one
    // save; the file then stays the version it was.
    const std::string before = test::ReadFile(file);
    if (ReplaceFile(file, bytes) == 0) {
      ++saved;
    } else {
      EXPECT_TRUE(test::ReadFile(file) == before);
    }
  }
  test::WriteFile(file + ".stop", "");
  EXPECT_EQ(EndOf(reader), 0u);
  EXPECT_GT(saved, 0);
  EXPECT_TRUE(Temporaries().empty());
}

// The other process: tries the lock the first holds, and succeeds only when
// it is in use.
TEST(Win32Other, FindsTheLockInUse) {
  if (OtherFile().empty()) GTEST_SKIP() << "run by Win32FilesTest";
  FileLock second;
  EXPECT_EQ(second.lock(OtherFile()), FileLock::Result::InUse);
}

TEST(Win32Other, TakesTheLock) {
  if (OtherFile().empty()) GTEST_SKIP() << "run by Win32FilesTest";
  FileLock second;
  EXPECT_EQ(second.lock(OtherFile()), FileLock::Result::Held);
}

TEST_F(Win32FilesTest, TheLockKeepsAnotherProcessOutUntilItIsLetGo) {
  const std::string file = dir + "/SMITH.GR1";
  test::WriteFile(file, "class");
  FileLock first;
  ASSERT_EQ(first.lock(file), FileLock::Result::Held);
  EXPECT_EQ(RunOther("Win32Other.FindsTheLockInUse", dir + "/smith.gr1"), 0u);
  first.unlock();
  EXPECT_EQ(RunOther("Win32Other.TakesTheLock", file), 0u);
}

// The other process: saves new bytes over the file.
TEST(Win32Other, RewritesTheFile) {
  if (OtherFile().empty()) GTEST_SKIP() << "run by Win32FilesTest";
  EXPECT_EQ(ReplaceFile(OtherFile(), "theirs"), 0);
}

TEST_F(Win32FilesTest, AFileRewrittenByAnotherProcessIsNoticedAndKept) {
  const std::string file = dir + "/FALL93.CAL";
  test::WriteFile(file, "ours");
  const FileStamp read = StampOf(file);
  ASSERT_TRUE(read.exists);
  ASSERT_EQ(RunOther("Win32Other.RewritesTheFile", file), 0u);
  EXPECT_NE(StampOf(file), read);
  EXPECT_EQ(ReplaceFile(file, "mine", &read), kChangedOnDisk);
  EXPECT_EQ(test::ReadFile(file), "theirs");
  EXPECT_TRUE(Temporaries().empty());
}

TEST_F(Win32FilesTest, AFullDiskLeavesTheFileAsItWas) {
  const std::string file = dir + "/SMITH.GR1";
  test::WriteFile(file, kOld);
  {
    test::FailingWrites failing;
    EXPECT_EQ(ReplaceFile(file, kNew), ENOSPC);
    EXPECT_GT(failing.calls(), 0);
  }
  EXPECT_TRUE(test::ReadFile(file) == kOld);
  EXPECT_TRUE(Temporaries().empty());
}

TEST_F(Win32FilesTest, AFileHeldOpenWithoutSharingIsInUseAndNotHalfWritten) {
  const std::string file = dir + "/SMITH.GR1";
  test::WriteFile(file, kOld);
  HANDLE held = CreateFileA(file.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  EXPECT_EQ(ReplaceFile(file, kNew), EACCES);
  CloseHandle(held);
  EXPECT_TRUE(test::ReadFile(file) == kOld);
  EXPECT_TRUE(Temporaries().empty());
  EXPECT_EQ(ReplaceFile(file, kNew), 0);
  EXPECT_TRUE(test::ReadFile(file) == kNew);
}

}  // namespace
}  // namespace rq

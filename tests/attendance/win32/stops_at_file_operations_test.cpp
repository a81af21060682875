// A stop at every file operation on Windows: each save path runs once in a
// child process (this test binary started again) to count its file
// operations, then again and again stopped just before operation 1, 2,
// 3 ... by _Exit, and at a sample of them by TerminateProcess. After each
// stop every file holds its old or its new bytes, and the next start
// leaves every class with its calendar and no temporary file behind. The
// scenarios and the judging are the Linux test's too; what is Windows'
// here is the child's start and its two ends.
//
// Under Wine a process that ends itself while its other threads are busy
// (the flushing pool's) now and then hangs in its own exit; the child
// therefore says when it has reached its stop, and a child that is then
// slow to end is ended from here.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/stop_run.h"
#include "support/stop_scenarios.h"
#include "support/test_support.h"

namespace rq {
namespace {

namespace fs = std::filesystem;

constexpr const char* kRunDir = "RQ_STOP_DIR";
constexpr const char* kScenario = "RQ_STOP_SCENARIO";
constexpr const char* kStopAt = "RQ_STOP_AT";
constexpr const char* kCountFile = "RQ_STOP_COUNT";
constexpr const char* kVersionLog = "RQ_STOP_VERSIONS";
constexpr const char* kStoppedEvent = "RQ_STOP_EVENT";  // the handle's value

// A Windows child starts slowly: the scenarios that save many classes run
// over three of them.
constexpr int kMany = 3;

// The installer on Windows asks one question more (the desktop shortcut)
// and makes its shortcuts through the shell, outside the folder: its keys
// and files are Linux's, and its Windows run is tests/wine's.
bool RunHere(const test::StopScenario& scenario) { return scenario.name != "the installer"; }

// The child: runs the scenario its environment names in the folder it
// names, and stops just before the file operation named, or writes how
// many it met.
TEST(Win32StoppedChild, RunsOneScenario) {
  const char* dir = std::getenv(kRunDir);
  if (!dir || !*dir) GTEST_SKIP() << "run by StopAtEveryFileOperation";
  const std::string name = std::getenv(kScenario);
  const int stopAt = std::atoi(std::getenv(kStopAt));
  const std::vector<test::StopScenario> all = test::StopScenarios(kMany);
  const test::StopScenario* scenario = nullptr;
  for (const test::StopScenario& s : all)
    if (s.name == name) scenario = &s;
  if (!scenario || !SetCurrentDirectoryA(dir)) std::_Exit(3);
  // Each whole version a rename puts under a name, for a file saved twice
  // in one run.
  const char* versionLog = std::getenv(kVersionLog);
  test::StopCount count;
  try {
    count = test::RunUntilStop(*scenario, stopAt, versionLog ? versionLog : "", [stopAt] {
      if (const char* event = std::getenv(kStoppedEvent))
        SetEvent(reinterpret_cast<HANDLE>(std::strtoull(event, nullptr, 10)));
      if (test::HardStop(stopAt)) TerminateProcess(GetCurrentProcess(), 0);
      std::_Exit(0);
    });
  } catch (...) {
    std::_Exit(4);
  }
  std::ofstream file(std::getenv(kCountFile));
  file << count.operations << ' ' << count.onRecords;
  file.close();
  std::_Exit(file ? 0 : 5);
}

// Runs the scenario in a child in dir, stopped just before file operation
// stopAt (0: never).
test::StoppedRun RunInChild(const test::StopScenario& scenario, const std::string& dir, int stopAt,
                            const std::string& versionLog) {
  test::StoppedRun result;
  const std::string countFile = dir + ".count";
  fs::remove(countFile);
  wchar_t self[MAX_PATH];
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring line = L"\"" + std::wstring(self) +
                      L"\" --gtest_brief=1 --gtest_filter=Win32StoppedChild.RunsOneScenario";
  // Its test output goes nowhere; the parent reports.
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE nowhere = CreateFileW(L"NUL", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                               OPEN_EXISTING, 0, nullptr);
  HANDLE stopped = CreateEventW(&inherit, TRUE, FALSE, nullptr);
  SetEnvironmentVariableA(kRunDir, dir.c_str());
  SetEnvironmentVariableA(kScenario, scenario.name.c_str());
  SetEnvironmentVariableA(kStopAt, std::to_string(stopAt).c_str());
  SetEnvironmentVariableA(kCountFile, countFile.c_str());
  SetEnvironmentVariableA(kVersionLog, versionLog.c_str());
  SetEnvironmentVariableA(kStoppedEvent, std::to_string(reinterpret_cast<uintptr_t>(stopped)).c_str());
  STARTUPINFOW start{};
  start.cb = sizeof start;
  start.dwFlags = STARTF_USESTDHANDLES;
  start.hStdOutput = start.hStdError = nowhere;
  start.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  PROCESS_INFORMATION info{};
  // Wine on a busy machine now and then fails a start (ERROR_INTERNAL_ERROR)
  // before the child runs any of its code; a start is tried three times.
  BOOL made = FALSE;
  for (int tries = 0; tries < 3 && !made; ++tries) {
    if (tries > 0) Sleep(100);
    made = CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                          &start, &info);
  }
  for (const char* name : {kRunDir, kScenario, kStopAt, kCountFile, kVersionLog, kStoppedEvent})
    SetEnvironmentVariableA(name, nullptr);
  CloseHandle(nowhere);
  if (!made) {
    ADD_FAILURE() << "the child did not start: error " << GetLastError();
    CloseHandle(stopped);
    return result;
  }
  CloseHandle(info.hThread);
  // Its stop, its end, or two minutes; then, once it has stopped, a few
  // seconds more to end by itself. Whatever is left is ended here, so that
  // nothing holds the folder afterwards.
  const HANDLE either[] = {info.hProcess, stopped};
  const DWORD woke = WaitForMultipleObjects(2, either, FALSE, 120000);
  const bool reachedStop = WaitForSingleObject(stopped, 0) == WAIT_OBJECT_0;
  if (woke == WAIT_TIMEOUT) ADD_FAILURE() << "the child neither stopped nor ended in two minutes";
  if (WaitForSingleObject(info.hProcess, reachedStop ? 5000 : 0) == WAIT_TIMEOUT) {
    TerminateProcess(info.hProcess, 1);
    WaitForSingleObject(info.hProcess, 30000);
  }
  CloseHandle(info.hProcess);
  CloseHandle(stopped);
  result.stopped = reachedStop;
  std::ifstream count(countFile);
  result.counted = !reachedStop && count >> result.count.operations >> result.count.onRecords;
  return result;
}

class StopAtEveryFileOperation : public ::testing::Test {
 protected:
  void SetUp() override { dir = test::MakeTempDir(); }
  void TearDown() override { test::RemoveTree(dir); }
  std::string dir;
};

TEST_F(StopAtEveryFileOperation, LeavesEveryFileOldOrNewAndTheNextStartTheRest) {
  int tried = 0;
  for (const test::StopScenario& scenario : test::StopScenarios(kMany)) {
    if (!RunHere(scenario)) continue;
    tried += test::StopAtEveryOperation(scenario, dir, RunInChild).tried;
  }
  std::printf("stops on Windows: %d stop points tried at file operations\n", tried);
}

}  // namespace
}  // namespace rq

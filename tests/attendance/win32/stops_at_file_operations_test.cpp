// A stop at every file operation on Windows: each save path runs once in a
// child process (this test binary started again) to count its file
// operations, then again and again stopped just before operation 1, 2,
// 3 ... by _Exit, and at a sample of them by TerminateProcess. After each
// stop every file holds its old or its new bytes, and the next start
// leaves every class with its calendar and no temporary file behind.
//
// Under Wine a process that ends itself while its other threads are busy
// (the flushing pool's) now and then hangs in its own exit; the child
// therefore says when it has reached its stop, and a child that is then
// slow to end is ended from here.
#include <windows.h>

#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "attendance/class_step.h"
#include "calendar/calendar_procedures.h"
#include "data/class_file.h"
#include "file_procedures/file_procedures.h"
#include "file_procedures/interrupted_renames.h"
#include "platform/console/console.h"
#include "platform/files/file_operation_seam.h"
#include "platform/files/replacing_save.h"
#include "support/headless.h"
#include "platform/console/keys.h"
#include "records/backups.h"
#include "records/record_change.h"
#include "support/stop_district.h"
#include "support/test_support.h"
#include "ui/customize_colors.h"

namespace rq {
namespace {

namespace fs = std::filesystem;

constexpr const char* kRunDir = "RQ_STOP_DIR";
constexpr const char* kScenario = "RQ_STOP_SCENARIO";
constexpr const char* kStopAt = "RQ_STOP_AT";
constexpr const char* kCountFile = "RQ_STOP_COUNT";
constexpr const char* kVersionLog = "RQ_STOP_VERSIONS";
constexpr const char* kStoppedEvent = "RQ_STOP_EVENT";  // the handle's value

using test::Keys;
using test::Text;
using test::kGr1;

struct Scenario {
  std::string name;
  int classes;
  std::vector<int> keys;  // the dialogue ends when they run out
  std::function<void()> run;
  std::function<void(const std::string& dir)> layMore = nullptr;
  // The flushing pool's threads start on their work only once the dialogue
  // has made this many writes, so that every class's copies, lines and
  // flushes are outstanding at once, and the pool's groups (and so its
  // operations) are the same in every run.
  int poolWaitsForWrites = 0;
  // Every class file or calendar that changed has its journal line and
  // its backup copy of the old bytes, both made before it.
  bool recordsEachChange = false;
  // Files the run must change: one it failed to change (a save refused)
  // would have every stop after it judged against the old bytes.
  std::vector<std::string> changes = {};
};

const std::vector<Scenario>& Scenarios() {
  static const std::vector<Scenario> all = {
      // The class step the weekly update, student data and transfers save through.
      {"class saves", 3, std::vector<int>(30, key::Enter),
       [] {
         static const ClassStepTexts texts{"", "", 29, " Corrupt "};
         for (int i = 1; i <= 3; ++i) {
           ChosenClass chosen(test::ClassName(i), texts, ClassUse::Change);
           if (!chosen.hold() || chosen.read() != ReadClassResult::Read) continue;
           chosen.roster()[1 + i].firstName.set("SAVED" + std::to_string(i));
           chosen.write(procedure_name::WeeklyUpdate, {});
         }
       }},
      // The mass update's own dialogue, whose saves, backup copies and
      // journal lines go through its flushing pool's threads: the code S,
      // the calendar, two days, then yes for every class. The pool waits
      // for the dialogue's 6 writes (each class's calendar and class file).
      {"mass update", 3,
       Keys({{key::Down, key::Down, key::Enter, 'F', key::Enter}, std::vector<int>(9, key::Down),
             {key::Enter, key::Down, key::Enter, 'Y'}, std::vector<int>(10, key::Enter)}),
       MassUpdate, nullptr, 6, true, test::ClassesAndCalendars(3)},
      {"class creation", 1,
       Keys({Text("F"), {key::Enter}, kGr1, Text("newone"), {key::Enter}, Text("newtwo"),
             {key::Enter, key::Esc, key::Esc, key::Enter}}),
       CreateEmptyClass},
      {"class rename", 2, Keys({kGr1, Text("C"), {key::Enter}, Text("newname"), {key::Enter}}),
       RenameClass},
      {"class erase", 2, Keys({kGr1, Text("C"), {key::Enter, 'Y', key::Enter}}), EraseClass},
      {"calendar revision", 1, {'h', 'w', key::Esc, 'Y', key::Enter, key::Enter},
       [] { ReviseCalendar("FALL26.CAL"); }},
      {"calendar rename", 1, Keys({Text("F"), {key::Enter}, Text("spring27"), {key::Enter}}),
       RenameCalendar},
      {"calendar generation", 1,
       Keys({Text("WINTER"), {key::Enter}, Text("2026"),
             {key::Enter, 'S', key::Enter, '1', key::Enter, 'H', key::Esc, 'Y', key::Enter,
              key::Enter}}),
       GenerateCalendar},
      // Today's backup of a class and its calendar put back.
      {"rq_restore", 2, {},
       test::RestoreClass01FromToday, test::LayTodaysBackupOfClass01},
      // Backed up and journalled first, as the menu's Customize Colors does.
      {"colours", 1, {key::F2, key::F4, key::End, key::Enter},
       [] {
         CustomizeColors([](const std::string& path, const std::string&, const std::string&) {
           return RecordChangeOrSay({procedure_name::Colours, path, {}});
         });
       }},
  };
  return all;
}

// The child: runs the scenario its environment names in the folder it
// names, and stops just before the file operation named, or writes how
// many it met.
TEST(Win32StoppedChild, RunsOneScenario) {
  const char* dir = std::getenv(kRunDir);
  if (!dir || !*dir) GTEST_SKIP() << "run by StopAtEveryFileOperation";
  const std::string name = std::getenv(kScenario);
  const int stopAt = std::atoi(std::getenv(kStopAt));
  const Scenario* scenario = nullptr;
  for (const Scenario& s : Scenarios())
    if (s.name == name) scenario = &s;
  if (!scenario || !SetCurrentDirectoryA(dir)) std::_Exit(3);
  HeadlessBackend backend;
  backend.pushKeys(scenario->keys);
  SetDevices(backend);
  std::mutex oneAtATime;  // the flushing pool's threads meet the seam too
  std::condition_variable dialogueWrote;
  const std::thread::id dialogue = std::this_thread::get_id();
  int dialogueWrites = 0;
  int seen = 0;
  // Each whole version a rename puts under a name, for a file saved twice
  // in one run.
  const char* versionLog = std::getenv(kVersionLog);
  test::RenamedVersions versions(versionLog ? versionLog : "");
  SetFileOperationSeam([&](FileOperation op, const std::string& path) {
    std::unique_lock<std::mutex> hold(oneAtATime);
    if (std::this_thread::get_id() == dialogue) {
      if (op == FileOperation::Write && ++dialogueWrites == scenario->poolWaitsForWrites)
        dialogueWrote.notify_all();
    } else {
      dialogueWrote.wait(hold, [&] { return dialogueWrites >= scenario->poolWaitsForWrites; });
    }
    versions.operation(op, path);
    if (++seen == stopAt) {
      if (const char* event = std::getenv(kStoppedEvent))
        SetEvent(reinterpret_cast<HANDLE>(std::strtoull(event, nullptr, 10)));
      if (stopAt % 5 == 0) TerminateProcess(GetCurrentProcess(), 0);
      std::_Exit(0);
    }
    return 0;
  });
  try {
    scenario->run();
  } catch (const KeysExhausted&) {
  } catch (...) {
    std::_Exit(4);
  }
  versions.finish();
  std::ofstream count(std::getenv(kCountFile));
  count << seen;
  count.close();
  std::_Exit(count ? 0 : 5);
}

constexpr int kStopped = -1;
constexpr int kNoCount = -2;  // not started, or ended or hung without a count or a stop

// Runs the scenario in a child in dir, stopped just before file operation
// stopAt (0: never). Returns the operations it met, or kStopped.
int RunInChild(const Scenario& scenario, const std::string& dir, int stopAt,
               const std::string& versionLog = "") {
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
    return kNoCount;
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
  if (reachedStop) return kStopped;
  std::ifstream count(countFile);
  int seen = kNoCount;
  if (!(count >> seen)) seen = kNoCount;
  return seen;
}

// What the program does on its way in before anyone works in the folder.
void NextStart(const std::string& dir) {
  HeadlessBackend backend;
  backend.pushKeys(std::vector<int>(20, key::Enter));
  SetDevices(backend);
  try {
    RepairInterruptedRenames(dir);
  } catch (...) {
    ADD_FAILURE() << "the repair of interrupted renames stopped";
  }
  RemoveStaleTemporaries(dir);
  RemoveStaleBackupTemporaries(dir + "/" + kBackupFolderName);
  SetDevices(nullptr, nullptr, nullptr);
}

class StopAtEveryFileOperation : public ::testing::Test {
 protected:
  void SetUp() override { dir = test::MakeTempDir(); }
  void TearDown() override { test::RemoveTree(dir); }
  std::string dir;
};

TEST_F(StopAtEveryFileOperation, LeavesEveryFileOldOrNewAndTheNextStartTheRest) {
  int tried = 0;
  for (const Scenario& scenario : Scenarios()) {
    SCOPED_TRACE(scenario.name);
    const std::string before = dir + "/before", after = dir + "/after", run = dir + "/run";
    fs::create_directories(before);
    test::LayDistrict(before, scenario.classes);
    if (scenario.layMore) scenario.layMore(before);
    fs::copy(before, run, fs::copy_options::recursive);
    const std::string log = dir + "/versions";
    const int operations = RunInChild(scenario, run, 0, log);
    fs::rename(run, after);
    ASSERT_GT(operations, 0);
    // A file saved twice in a run (a calendar generated, then revised) may
    // be left at either save; a torn one is none of these.
    const auto versions = test::ReadVersions(log);
    fs::remove(log);
    const auto oldFiles = test::FilesIn(before), newFiles = test::FilesIn(after);
    const auto oldBackups = test::BackupsIn(before);
    const std::set<std::string> journalledInTheEnd = test::JournalledFiles(after);
    ASSERT_NE(oldFiles, newFiles) << "changed nothing";
    for (const std::string& n : scenario.changes) {
      const auto was = oldFiles.find(n), is = newFiles.find(n);
      ASSERT_TRUE(was != oldFiles.end() && is != newFiles.end() && was->second != is->second)
          << "the run without a stop left " << n << " unchanged";
    }
    std::printf("  %s: %d file operations\n", scenario.name.c_str(), operations);

    for (int stopAt = 1; stopAt <= operations; ++stopAt) {
      SCOPED_TRACE("stopped before operation " + std::to_string(stopAt));
      fs::copy(before, run, fs::copy_options::recursive);
      EXPECT_EQ(RunInChild(scenario, run, stopAt), kStopped);
      ++tried;
      const auto now = test::FilesIn(run);
      std::set<std::string> names;
      for (const auto* files : {&oldFiles, &newFiles, &now})
        for (const auto& [n, bytes] : *files) names.insert(n);
      auto state = [](const std::map<std::string, std::string>& files, const std::string& n) {
        auto it = files.find(n);
        return it == files.end() ? std::optional<std::string>() : it->second;
      };
      for (const std::string& n : names) {
        const auto is = state(now, n);
        const auto saved = versions.find(n);
        const bool whole = is && saved != versions.end() && saved->second.count(*is) > 0;
        EXPECT_TRUE(is == state(oldFiles, n) || is == state(newFiles, n) || whole)
            << n << " is neither its old nor its new self";
      }

      // A backup holds a whole version of its file, never a part of one.
      for (const auto& [path, bytes] : test::BackupsIn(run)) {
        const std::string name = fs::path(path).filename().string();
        const auto old = oldFiles.find(name), kept = oldBackups.find(path);
        const auto saved = versions.find(name);
        EXPECT_TRUE((old != oldFiles.end() && old->second == bytes) ||
                    (kept != oldBackups.end() && kept->second == bytes) ||
                    (saved != versions.end() && saved->second.count(bytes) > 0))
            << "backup " << path << " is no whole copy of " << name;
      }

      if (scenario.recordsEachChange)
        for (const std::string& lack : test::ChangesWithoutRecords(run, oldFiles, now))
          ADD_FAILURE() << lack;
      // A change on disk has its journal line on disk.
      const std::set<std::string> journalled = test::JournalledFiles(run);
      for (const std::string& n : names) {
        if (n.find('/') != std::string::npos || !journalledInTheEnd.count(n)) continue;
        if (state(now, n) != state(oldFiles, n) && !journalled.count(n))
          ADD_FAILURE() << n << " changed without its journal line";
      }

      NextStart(run);
      std::set<std::string> left;
      test::BackupsIn(run, &left);
      EXPECT_TRUE(left.empty()) << *left.begin() << " left";
      for (const auto& e : fs::directory_iterator(run)) {
        const std::string name = e.path().filename().string();
        EXPECT_FALSE(name.rfind(kTempPrefix, 0) == 0) << name << " left";
        EXPECT_FALSE(name == ".rq-renames" && !fs::is_empty(e.path())) << "a rename note left";
        const bool aClass = name.size() > 4 && name[0] != '.' && name[name.size() - 4] == '.' &&
                            (name[name.size() - 3] == 'G' || name[name.size() - 3] == 'g');
        if (aClass) {
          EXPECT_TRUE(fs::exists(run + "/" + ClassCalendarName(name)))
              << name << " has no calendar after the next start";
        }
      }
      fs::remove_all(run);
    }
    fs::remove_all(before);
    fs::remove_all(after);
  }
  std::printf("stops on Windows: %d stop points tried at file operations\n", tried);
}

}  // namespace
}  // namespace rq

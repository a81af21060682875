// The crash test at every file operation: each save path is run once to
// count its file operations, then again and again in a child process that
// is stopped just before operation 1, 2, 3 ... (by _exit, and at a sample
// of them by a real SIGKILL). After each stop every file must hold its old
// or its new bytes, and the next start must leave every class with its
// calendar and no temporary file behind.
#include <dirent.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <condition_variable>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "attendance/class_step.h"
#include "calendar/calendar_procedures.h"
#include "calendar/dates.h"
#include "data/class_file.h"
#include "data/class_file_name.h"
#include "export/export_run.h"
#include "import/import_run.h"
#include "import/new_class_notes.h"
#include "install/installer.h"
#include "file_procedures/data_file_dialogue.h"
#include "file_procedures/file_procedures.h"
#include "file_procedures/interrupted_renames.h"
#include "platform/console/console.h"
#include "platform/files/file_operation_seam.h"
#include "platform/files/replacing_save.h"
#include "support/headless.h"
#include "platform/console/keys.h"
#include "records/backups.h"
#include "records/journal.h"
#include "records/record_change.h"
#include "ui/colours.h"
#include "ui/customize_colors.h"
#include "support/stop_district.h"
#include "support/test_support.h"

namespace rq {
namespace {

namespace fs = std::filesystem;

constexpr int kEnter = 13;
constexpr int kEsc = 27;
constexpr int kDown = 208;

using test::Keys;
using test::Text;
using test::kGr1;

struct Scenario {
  std::string name;
  int classes;
  std::vector<int> keys;       // what the dialogue is given; it ends when they run out
  std::function<void()> run;   // in the district's folder
  std::function<void(const std::string& dir)> layMore = nullptr;
  // The flushing pool's threads start on their work only once the dialogue
  // has made this many writes, so that every class's flushes are
  // outstanding at once and every stop in them falls among many.
  int poolWaitsForWrites = 0;
  // Every class file or calendar that changed has its journal line and
  // its backup copy of the old bytes, both made before it.
  bool recordsEachChange = false;
  // Files the run must change: one it failed to change (a save refused)
  // would have every stop after it judged against the old bytes.
  std::vector<std::string> changes = {};
};

std::vector<Scenario> Scenarios() {
  std::vector<Scenario> s;
  // The one class step that the weekly update, student data and the
  // transfers save through, over several classes in a row.
  s.push_back({"class saves", 30, std::vector<int>(300, kEnter), [] {
                 static const ClassStepTexts texts{"", "", 29, " Corrupt "};
                 for (int i = 1; i <= 30; ++i) {
                   ChosenClass chosen(test::ClassName(i), texts, ClassUse::Change);
                   if (!chosen.hold() || chosen.read() != ReadClassResult::Read) continue;
                   chosen.roster()[1 + i].firstName.set("SAVED" + std::to_string(i));
                   chosen.roster()[1 + i].setDayCode(10 + i, 'A');
                   chosen.write(procedure_name::WeeklyUpdate, {});
                 }
               }});
  // The mass update's own dialogue, whose saves go through its flushing
  // pool: the code S, the calendar, two days, then yes for every class.
  // The pool waits for the dialogue's 60 writes (each class's calendar and
  // class file), so its grouped writes and flushes, the backup folder's
  // flush and the renames all come while every class is on its way, and
  // the folder's flush at the end after them.
  s.push_back({"mass update", 30,
               Keys({{kDown, kDown, kEnter, 'F', kEnter}, std::vector<int>(9, kDown), {kEnter, kDown, kEnter, 'Y'},
                     std::vector<int>(60, kEnter)}),
               MassUpdate, nullptr, 60, true, test::ClassesAndCalendars(30)});
  s.push_back({"mass update of single classes", 45, std::vector<int>(1000, kEnter), [] {
                 const std::string first = DateTextOf(DayNumberOfDate(2026, 9, 8));
                 const std::string last = DateTextOf(DayNumberOfDate(2026, 9, 9));
                 for (int i = 1; i <= 45; ++i) (void)UpdateClassDays(test::ClassName(i), first, last, 'S');
               },
               nullptr, 0, true});
  s.push_back({"class creation", 2, Keys({Text("F"), {kEnter}, kGr1, Text("newone"), {kEnter},
                                          Text("newtwo"), {kEnter, kEsc, kEsc, kEnter}}),
               CreateEmptyClass});
  s.push_back({"class rename", 2, Keys({kGr1, Text("C"), {kEnter}, Text("newname"), {kEnter}}),
               RenameClass});
  s.push_back({"class erase", 2, Keys({kGr1, Text("C"), {kEnter, 'Y', kEnter}}), EraseClass});
  s.push_back({"calendar rename and erase", 1,
               Keys({Text("F"), {kEnter}, Text("spring27"), {kEnter}}),
               [] {
                 RenameCalendar();
               }});
  s.push_back({"calendar generation", 1,
               Keys({Text("WINTER"), {kEnter}, Text("2026"), {kEnter, 'S', kEnter, '1', kEnter, 'H',
                                                              kEsc, 'Y', kEnter, kEnter}}),
               GenerateCalendar});
  s.push_back({"calendar revision", 1, {'h', 'w', kEsc, 'Y', kEnter, kEnter}, [] {
                 ReviseCalendar("FALL26.CAL");
               }});
  // Backed up and journalled first, as the menu's Customize Colors does.
  s.push_back({"colours", 1, {key::F2, key::F4, key::End, kEnter}, [] {
                 CustomizeColors([](const std::string& path, const std::string&, const std::string&) {
                   return RecordChangeOrSay({procedure_name::Colours, path, {}});
                 });
               }});
  // A roster for two classes there and one to be made from the master.
  s.push_back({"rq_import", 3, {},
               [] {
                 ImportOptions options;
                 options.file = "roster.csv";
                 options.apply = true;
                 options.calendar = "FALL26.CAL";
                 std::ostringstream out, err;
                 ImportIo io{out, err};
                 (void)RunImport(options, io);  // stopped partway: the files are judged
               },
               [](const std::string& dir) {
                 test::WriteFile(dir + "/roster.csv",
                                 "class_file,last_name,first_name,sex\r\n"
                                 "CLASS01.GR1,BAKER,BOB,M\r\nCLASS02.GR1,CARR,CAT,F\r\n"
                                 "NEWONE.GR1,DUNN,DAN,M\r\n");
               }});
  // Today's backup of a class and its calendar put back.
  s.push_back({"rq_restore", 2, {},
               test::RestoreClass01FromToday, test::LayTodaysBackupOfClass01});
  // The installer from this folder as its distribution into drive C:,
  // the folder c here: the program, its manual and colour file, the start
  // files.
  s.push_back({"the installer", 1, Keys({{'x', kEnter}, Text("RQ_93"), std::vector<int>(10, kEnter)}),
               [] {
                 ::setenv("RQ_DRIVE_C", "c", 1);
                 ::unsetenv("RQ_DRIVE_D");
                 ::unsetenv("RQ_DRIVE_E");
                 RunInstaller(2026);
               },
               [](const std::string& dir) {
                 fs::create_directories(dir + "/c");
                 test::WriteFile(dir + "/RQ_104A.EXE", std::string(30000, 'P'));
                 ::chmod((dir + "/RQ_104A.EXE").c_str(), 0755);
                 test::WriteFile(dir + "/RQ_104A.DOC", "the manual");
                 test::WriteFile(dir + "/RQ_MONO.DAT", "7\r\n0\r\n0\r\n7\r\n0\r\n7\r\n");
               }});
  s.push_back({"rq_export", 6, {}, [] {
                 ExportOptions options;
                 options.outFolder = "out";
                 std::ostringstream out, err;
                 ExportIo io{out, err, nullptr};
                 (void)RunExport(options, io);  // likewise
               }});
  return s;
}

enum class Stop { Exit, Kill };

// The operations on the records of a change: its backup and its journal lines.
bool InRecords(const std::string& path) {
  return path.find(kBackupFolderName) != std::string::npos ||
         path.find(kJournalName) != std::string::npos;
}

// Runs the scenario in a child process in dir, stopped just before file
// operation stopAt (0: never). Returns the operations it met, or -1 when
// it was stopped; inRecords gets how many of them were on its records.
int RunInChild(const Scenario& scenario, const std::string& dir, int stopAt, Stop how,
               const std::string& versionLog = "", int* inRecords = nullptr) {
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return -2;
  std::fflush(nullptr);
  pid_t pid = ::fork();
  if (pid == 0) {
    ::close(pipeFds[0]);
    if (::chdir(dir.c_str()) != 0) ::_exit(3);
    HeadlessBackend backend;
    backend.pushKeys(scenario.keys);
    SetDevices(backend);
    std::mutex oneAtATime;  // the flushing pool's threads meet the seam too
    std::condition_variable dialogueWrote;
    const std::thread::id dialogue = std::this_thread::get_id();
    int dialogueWrites = 0;
    int seen = 0, records = 0;
    test::RenamedVersions versions(versionLog);
    SetFileOperationSeam([&](FileOperation op, const std::string& path) {
      std::unique_lock<std::mutex> hold(oneAtATime);
      if (std::this_thread::get_id() == dialogue) {
        if (op == FileOperation::Write && ++dialogueWrites == scenario.poolWaitsForWrites)
          dialogueWrote.notify_all();
      } else {
        dialogueWrote.wait(hold, [&] { return dialogueWrites >= scenario.poolWaitsForWrites; });
      }
      versions.operation(op, path);
      if (InRecords(path)) ++records;
      if (++seen == stopAt) {
        if (how == Stop::Kill) ::raise(SIGKILL);
        ::_exit(0);
      }
      return 0;
    });
    try {
      scenario.run();
    } catch (const KeysExhausted&) {
    } catch (...) {
      ::_exit(4);
    }
    versions.finish();
    const int counts[2] = {seen, records};
    if (::write(pipeFds[1], counts, sizeof counts) != sizeof counts) ::_exit(5);
    ::_exit(0);
  }
  ::close(pipeFds[1]);
  int counts[2] = {-1, 0};
  if (::read(pipeFds[0], counts, sizeof counts) != sizeof counts) counts[0] = -1;
  ::close(pipeFds[0]);
  const int seen = counts[0];
  if (inRecords) *inRecords = counts[1];
  int status = 0;
  ::waitpid(pid, &status, 0);
  return seen;
}

// The next start in the folder: what the program does on its way in and
// out before anyone works there.
void NextStart(const std::string& dir) {
  pid_t pid = ::fork();
  if (pid == 0) {
    if (::chdir(dir.c_str()) != 0) ::_exit(3);
    HeadlessBackend backend;
    backend.pushKeys(std::vector<int>(20, kEnter));
    SetDevices(backend);
    try {
      RepairInterruptedRenames();
    } catch (...) {
      ::_exit(4);
    }
    // And the next run of rq_import, which finishes a new class it cut off.
    (void)FinishCutOffCreations(".");
    RemoveStaleTemporaries();
    RemoveStaleBackupTemporaries(BackupRoot("."));
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
}

// The folder the stops run in, on a memory disk where one can be mounted.
class StopFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = test::MakeTempDir();
    // On a memory disk the flushes cost nothing, so a thousand runs fit in
    // seconds; the folder itself serves where no disk can be mounted.
    mounted = ::mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=512m") == 0;
  }
  void TearDown() override {
    if (mounted) ::umount2(dir.c_str(), MNT_DETACH);
    test::RemoveTree(dir);
  }
  std::string dir;
  bool mounted = false;
};

// A scenario a test, so that the scenarios run side by side.
class CrashAtEveryOperation : public StopFolder, public ::testing::WithParamInterface<size_t> {};

TEST_P(CrashAtEveryOperation, AStopAtEveryFileOperationLeavesEveryFileOldOrNew) {
  int tried = 0, killed = 0, torn = 0, orphans = 0, leftovers = 0, unrecorded = 0, inRecords = 0,
      unjournalled = 0;
  const std::vector<Scenario> scenarios = Scenarios();
  {
    const Scenario& scenario = scenarios[GetParam()];
    const std::string before = dir + "/before", after = dir + "/after";
    fs::create_directories(before);
    test::LayDistrict(before, scenario.classes);
    if (scenario.layMore) scenario.layMore(before);
    // Counted in the folder the stops run in, so files that name their
    // folder (the installer's start files) match.
    const std::string run = dir + "/run";
    fs::copy(before, run, fs::copy_options::recursive);
    const std::string log = dir + "/versions";
    int recordOperations = 0;
    const int operations = RunInChild(scenario, run, 0, Stop::Exit, log, &recordOperations);
    inRecords += recordOperations;
    fs::rename(run, after);
    ASSERT_GT(operations, 0) << scenario.name;
    const auto oldFiles = test::FilesIn(before), newFiles = test::FilesIn(after);
    const auto oldBackups = test::BackupsIn(before);
    const std::set<std::string> journalledInTheEnd = test::JournalledFiles(after);
    const std::string today = std::string(kBackupFolderName) + "/" + DayFolderName(std::time(nullptr)) + "/";
    ASSERT_NE(oldFiles, newFiles) << scenario.name << " changed nothing";
    for (const std::string& n : scenario.changes) {
      const auto was = oldFiles.find(n), is = newFiles.find(n);
      ASSERT_TRUE(was != oldFiles.end() && is != newFiles.end() && was->second != is->second)
          << scenario.name << ": the run without a stop left " << n << " unchanged";
    }
    // A file saved twice in a run (a calendar generated, then revised) may
    // be left at either save; a torn one is none of these.
    const auto versions = test::ReadVersions(log);
    fs::remove(log);
    std::printf("  %s: %d file operations, %d on backups and journal\n", scenario.name.c_str(),
                operations, recordOperations);

    for (int stopAt = 1; stopAt <= operations; ++stopAt) {
      fs::copy(before, run, fs::copy_options::recursive);
      const Stop how = stopAt % 5 == 0 ? Stop::Kill : Stop::Exit;
      RunInChild(scenario, run, stopAt, how);
      ++tried;
      if (how == Stop::Kill) ++killed;

      const auto now = test::FilesIn(run);
      std::vector<std::string> names;
      for (const auto& [n, b] : oldFiles) names.push_back(n);
      for (const auto& [n, b] : newFiles) names.push_back(n);
      for (const auto& [n, b] : now) names.push_back(n);
      std::sort(names.begin(), names.end());
      names.erase(std::unique(names.begin(), names.end()), names.end());
      for (const std::string& n : names) {
        auto state = [&](const std::map<std::string, std::string>& m) {
          auto it = m.find(n);
          return it == m.end() ? std::optional<std::string>() : std::optional<std::string>(it->second);
        };
        const auto is = state(now);
        auto saved = versions.find(n);
        const bool whole = is && saved != versions.end() && saved->second.count(*is) > 0;
        if (is != state(oldFiles) && is != state(newFiles) && !whole) {
          ++torn;
          ADD_FAILURE() << scenario.name << ", stopped before operation " << stopAt << ": " << n
                        << " is neither its old nor its new self";
        }
      }

      if (scenario.recordsEachChange)
        for (const std::string& lack : test::ChangesWithoutRecords(run, oldFiles, now)) {
          ++unrecorded;
          ADD_FAILURE() << scenario.name << ", stop " << stopAt << ": " << lack;
        }

      // A backup holds a whole version of its file; the day's first copy
      // holds the bytes the file had before the day's first change.
      for (const auto& [path, bytes] : test::BackupsIn(run)) {
        const std::string name = fs::path(path).filename().string();
        auto old = oldFiles.find(name);
        auto saved = versions.find(name);
        auto before = oldBackups.find(path);
        bool whole = (old != oldFiles.end() && old->second == bytes) ||
                     (saved != versions.end() && saved->second.count(bytes) > 0) ||
                     (before != oldBackups.end() && before->second == bytes);
        if (path == today + name && before == oldBackups.end() && old != oldFiles.end())
          whole = old->second == bytes;
        if (!whole) {
          ++torn;
          ADD_FAILURE() << scenario.name << ", stopped before operation " << stopAt << ": backup "
                        << path << " is no whole first copy of " << name;
        }
      }
      // A change on disk has its journal line on disk.
      const std::set<std::string> journalled = test::JournalledFiles(run);
      for (const std::string& n : names) {
        if (n.find('/') != std::string::npos || !journalledInTheEnd.count(n)) continue;
        auto it = now.find(n), was = oldFiles.find(n);
        const bool changed = (it == now.end()) != (was == oldFiles.end()) ||
                             (it != now.end() && it->second != was->second);
        if (changed && !journalled.count(n)) {
          ++unjournalled;
          ADD_FAILURE() << scenario.name << ", stopped before operation " << stopAt << ": " << n
                        << " changed without its journal line";
        }
      }

      NextStart(run);
      const fs::path backups = fs::path(run) / kBackupFolderName;
      if (fs::exists(backups))
        for (const auto& e : fs::recursive_directory_iterator(backups))
          if (e.path().filename().string().rfind(kTempPrefix, 0) == 0) {
            ++leftovers;
            ADD_FAILURE() << scenario.name << ", stop " << stopAt << ": " << e.path() << " left";
          }
      for (const auto& e : fs::directory_iterator(run)) {
        const std::string name = e.path().filename().string();
        if (name.rfind(kTempPrefix, 0) == 0 ||
            ((name == ".rq-renames" || name == ".rq-new-classes") && !fs::is_empty(e.path()))) {
          ++leftovers;
          ADD_FAILURE() << scenario.name << ", stop " << stopAt << ": " << name << " left";
        }
        if (name[0] != '.' && name.size() > 4 && (name[name.size() - 3] == 'G' || name[name.size() - 3] == 'g') &&
            name[name.size() - 4] == '.' && !fs::exists(run + "/" + ClassCalendarName(name))) {
          ++orphans;
          ADD_FAILURE() << scenario.name << ", stop " << stopAt << ": " << name
                        << " has no calendar after the next start";
        }
        // The import's new class is whole after its next run: no class
        // calendar of it is left without its class file.
        if (scenario.name == "rq_import" && name[0] != '.' && name.size() > 4 && name[name.size() - 3] == 'C') {
          std::string classOfIt = name;
          classOfIt[name.size() - 3] = 'G';
          if (GradeLevelOfClassFile(classOfIt) != 0 && !fs::exists(run + "/" + classOfIt)) {
            ++orphans;
            ADD_FAILURE() << scenario.name << ", stop " << stopAt << ": " << name
                          << " has no class file after the next run";
          }
        }
      }
      fs::remove_all(run);
    }
    fs::remove_all(before);
    fs::remove_all(after);
  }
  std::printf("crash test: %s: %d stop points tried at file operations (%d by SIGKILL), %d files torn, "
              "%d classes without a calendar, %d temporary files left, %d stops in backups and "
              "journal lines, %d changes without their journal line\n",
              scenarios[GetParam()].name.c_str(), tried, killed, torn, orphans, leftovers, inRecords,
              unjournalled);
  std::printf("crash test: %s: %d changes found without their journal line or backup copy\n",
              scenarios[GetParam()].name.c_str(), unrecorded);
  EXPECT_EQ(torn, 0);
}

INSTANTIATE_TEST_SUITE_P(Scenarios, CrashAtEveryOperation, ::testing::Range(size_t{0}, Scenarios().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                           const std::vector<Scenario> all = Scenarios();
                           std::string name;
                           for (char c : all[info.param].name)
                             if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                           return name;
                         });

// The scenarios stop at a thousand file operations or more in all.
class CrashAtEveryOperationTotal : public StopFolder {};

TEST_F(CrashAtEveryOperationTotal, TheScenariosHoldAThousandStopsOrMore) {
  int operations = 0;
  for (const Scenario& scenario : Scenarios()) {
    const std::string run = dir + "/run";
    fs::create_directories(run);
    test::LayDistrict(run, scenario.classes);
    if (scenario.layMore) scenario.layMore(run);
    const int n = RunInChild(scenario, run, 0, Stop::Exit, dir + "/versions");
    EXPECT_GT(n, 0) << scenario.name;
    operations += n;
    fs::remove_all(run);
    fs::remove(dir + "/versions");
  }
  EXPECT_GE(operations, 1000);
}

}  // namespace
}  // namespace rq

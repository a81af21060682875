#include "support/stop_run.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <vector>

#include "data/class_file.h"
#include "data/class_file_name.h"
#include "file_procedures/interrupted_renames.h"
#include "import/new_class_notes.h"
#include "platform/console/console.h"
#include "platform/console/keys.h"
#include "platform/files/file_operation_seam.h"
#include "platform/files/replacing_save.h"
#include "records/backup_folders.h"
#include "records/backups.h"
#include "records/journal.h"
#include "support/headless.h"
#include "support/stop_district.h"

namespace rq::test {

namespace fs = std::filesystem;

namespace {

using Files = std::map<std::string, std::string>;

// The operations on the records of a change: its backup and its journal lines.
bool InRecords(const std::string& path) {
  return path.find(kBackupFolderName) != std::string::npos || path.find(kJournalName) != std::string::npos;
}

std::optional<std::string> StateIn(const Files& files, const std::string& name) {
  const auto it = files.find(name);
  return it == files.end() ? std::optional<std::string>() : std::optional<std::string>(it->second);
}

// The run without a stop: the files before and after it, and every whole
// version its renames put in place.
struct Reference {
  Files oldFiles, newFiles, oldBackups;
  std::set<std::string> journalledInTheEnd;
  std::map<std::string, std::set<std::string>> versions;
};

// What the program does on its way in before anyone works in the folder,
// and the next run of rq_import, which finishes a new class it cut off.
void NextStart(const std::string& dir) {
  HeadlessBackend backend;
  backend.pushKeys(std::vector<int>(20, key::Enter));
  SetDevices(backend);
  try {
    RepairInterruptedRenames(dir);
  } catch (...) {
    ADD_FAILURE() << "the repair of interrupted renames stopped";
  }
  (void)FinishCutOffCreations(dir);
  RemoveStaleTemporaries(dir);
  RemoveStaleBackupTemporaries(BackupRoot(dir));
  SetDevices(nullptr, nullptr, nullptr);
}

bool IsClassFileName(const std::string& name) {
  return name.size() > 4 && name[0] != '.' && name[name.size() - 4] == '.' &&
         (name[name.size() - 3] == 'G' || name[name.size() - 3] == 'g');
}

// Judges run, stopped before operation stopAt, against the run without a
// stop; then starts the program there once more and judges what it left.
void JudgeStop(const StopScenario& scenario, const Reference& ref, const std::string& run, int stopAt,
               StopTally& tally) {
  const std::string at = scenario.name + ", stopped before operation " + std::to_string(stopAt) + ": ";
  const std::string today = std::string(kBackupFolderName) + "/" + DayFolderName(std::time(nullptr)) + "/";
  const Files now = FilesIn(run);
  std::set<std::string> names;
  for (const Files* files : {&ref.oldFiles, &ref.newFiles, &now})
    for (const auto& [n, bytes] : *files) names.insert(n);

  // A file saved twice in a run (a calendar generated, then revised) may
  // be left at either save; a torn one is none of these.
  for (const std::string& n : names) {
    const auto is = StateIn(now, n);
    const auto saved = ref.versions.find(n);
    const bool whole = is && saved != ref.versions.end() && saved->second.count(*is) > 0;
    if (is != StateIn(ref.oldFiles, n) && is != StateIn(ref.newFiles, n) && !whole) {
      ++tally.torn;
      ADD_FAILURE() << at << n << " is neither its old nor its new self";
    }
  }

  if (scenario.recordsEachChange)
    for (const std::string& lack : ChangesWithoutRecords(run, ref.oldFiles, now)) {
      ++tally.unrecorded;
      ADD_FAILURE() << at << lack;
    }

  // A backup holds a whole version of its file; the day's first copy
  // holds the bytes the file had before the day's first change.
  for (const auto& [path, bytes] : BackupsIn(run)) {
    const std::string name = fs::path(path).filename().string();
    const auto old = ref.oldFiles.find(name), kept = ref.oldBackups.find(path);
    const auto saved = ref.versions.find(name);
    bool whole = (old != ref.oldFiles.end() && old->second == bytes) ||
                 (saved != ref.versions.end() && saved->second.count(bytes) > 0) ||
                 (kept != ref.oldBackups.end() && kept->second == bytes);
    if (path == today + name && kept == ref.oldBackups.end() && old != ref.oldFiles.end())
      whole = old->second == bytes;
    if (!whole) {
      ++tally.torn;
      ADD_FAILURE() << at << "backup " << path << " is no whole first copy of " << name;
    }
  }

  // A change on disk has its journal line on disk.
  const std::set<std::string> journalled = JournalledFiles(run);
  for (const std::string& n : names) {
    if (n.find('/') != std::string::npos || !ref.journalledInTheEnd.count(n)) continue;
    if (StateIn(now, n) != StateIn(ref.oldFiles, n) && !journalled.count(n)) {
      ++tally.unjournalled;
      ADD_FAILURE() << at << n << " changed without its journal line";
    }
  }

  NextStart(run);
  std::set<std::string> left;
  (void)BackupsIn(run, &left);
  for (const std::string& path : left) {
    ++tally.leftovers;
    ADD_FAILURE() << at << path << " left after the next start";
  }
  for (const auto& e : fs::directory_iterator(run)) {
    const std::string name = e.path().filename().string();
    if (name.rfind(kTempPrefix, 0) == 0 ||
        ((name == ".rq-renames" || name == ".rq-new-classes") && !fs::is_empty(e.path()))) {
      ++tally.leftovers;
      ADD_FAILURE() << at << name << " left after the next start";
    }
    if (IsClassFileName(name) && !fs::exists(run + "/" + ClassCalendarName(name))) {
      ++tally.orphans;
      ADD_FAILURE() << at << name << " has no calendar after the next start";
    }
    if (scenario.newClassesWhole && name[0] != '.' && name.size() > 4 && name[name.size() - 3] == 'C') {
      std::string classOfIt = name;
      classOfIt[name.size() - 3] = 'G';
      if (GradeLevelOfClassFile(classOfIt) != 0 && !fs::exists(run + "/" + classOfIt)) {
        ++tally.orphans;
        ADD_FAILURE() << at << name << " has no class file after the next run";
      }
    }
  }
}

}  // namespace

StopCount RunUntilStop(const StopScenario& scenario, int stopAt, const std::string& versionLog,
                       const std::function<void()>& stop) {
  HeadlessBackend backend;
  backend.pushKeys(scenario.keys);
  SetDevices(backend);
  std::mutex oneAtATime;  // the flushing pool's threads meet the seam too
  std::condition_variable dialogueWrote;
  const std::thread::id dialogue = std::this_thread::get_id();
  int dialogueWrites = 0;
  StopCount count;
  RenamedVersions versions(versionLog);
  SetFileOperationSeam([&](FileOperation op, const std::string& path) {
    std::unique_lock<std::mutex> hold(oneAtATime);
    if (std::this_thread::get_id() == dialogue) {
      if (op == FileOperation::Write && ++dialogueWrites == scenario.poolWaitsForWrites)
        dialogueWrote.notify_all();
    } else {
      dialogueWrote.wait(hold, [&] { return dialogueWrites >= scenario.poolWaitsForWrites; });
    }
    versions.operation(op, path);
    if (InRecords(path)) ++count.onRecords;
    if (++count.operations == stopAt) stop();
    return 0;
  });
  try {
    scenario.run();
  } catch (const KeysExhausted&) {
  }
  versions.finish();
  return count;
}

StopTally StopAtEveryOperation(const StopScenario& scenario, const std::string& dir, const RunApart& runApart) {
  StopTally tally;
  const std::string before = dir + "/before", after = dir + "/after", run = dir + "/run";
  fs::create_directories(before);
  LayDistrict(before, scenario.classes);
  if (scenario.layMore) scenario.layMore(before);
  // Counted in the folder the stops run in, so files that name their
  // folder (the installer's start files) match.
  fs::copy(before, run, fs::copy_options::recursive);
  const std::string log = dir + "/versions";
  const StoppedRun whole = runApart(scenario, run, 0, log);
  fs::rename(run, after);
  if (!whole.counted || whole.count.operations <= 0) {
    ADD_FAILURE() << scenario.name << ": the run without a stop met no file operation";
    return tally;
  }
  tally.operations = whole.count.operations;
  tally.onRecords = whole.count.onRecords;
  Reference ref;
  ref.oldFiles = FilesIn(before);
  ref.newFiles = FilesIn(after);
  ref.oldBackups = BackupsIn(before);
  ref.journalledInTheEnd = JournalledFiles(after);
  ref.versions = ReadVersions(log);
  fs::remove(log);
  if (ref.oldFiles == ref.newFiles) {
    ADD_FAILURE() << scenario.name << " changed nothing";
    return tally;
  }
  for (const std::string& n : scenario.changes) {
    const auto was = ref.oldFiles.find(n), is = ref.newFiles.find(n);
    if (was == ref.oldFiles.end() || is == ref.newFiles.end() || was->second == is->second) {
      ADD_FAILURE() << scenario.name << ": the run without a stop left " << n << " unchanged";
      return tally;
    }
  }
  std::printf("  %s: %d file operations, %d on backups and journal\n", scenario.name.c_str(),
              tally.operations, tally.onRecords);

  for (int stopAt = 1; stopAt <= tally.operations; ++stopAt) {
    fs::copy(before, run, fs::copy_options::recursive);
    const StoppedRun stopped = runApart(scenario, run, stopAt, "");
    ++tally.tried;
    if (HardStop(stopAt)) ++tally.hard;
    // The mass update's pool flushes what its threads have gathered, so a
    // run may meet fewer operations than the run without a stop did: one
    // that ran to its end short of its stop is such a run, not a crash.
    const bool endedShort = stopped.counted && stopped.count.operations < stopAt;
    if (!stopped.stopped && !endedShort)
      ADD_FAILURE() << scenario.name << ": the run did not stop before operation " << stopAt;
    JudgeStop(scenario, ref, run, stopAt, tally);
    fs::remove_all(run);
  }
  fs::remove_all(before);
  fs::remove_all(after);
  return tally;
}

}  // namespace rq::test

#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <set>
#include <thread>

#include "data/class_file.h"
#include "file_procedures/data_file_dialogue.h"
#include "file_procedures/file_procedures.h"
#include "platform/files/replacing_save.h"
#include "platform/files/folders.h"
#include "platform/files/kept_files.h"
#include "platform/console/keys.h"
#include "records/record_change.h"
#include "reliability/child/class_versions.h"
#include "support/test_support.h"

namespace rq {
namespace {

using namespace rq::reliability;

class CrashTest : public test::ScreenTest {};


TEST_F(CrashTest, AKilledRunLeavesEveryFileOldOrNew) {
  backend.pushKeys(std::vector<int>(100000, 13));
  // The versions a class file may hold: before the run and after each round.
  std::string ref = dir + "/ref";
  ASSERT_EQ(::mkdir(ref.c_str(), 0755), 0);
  LayDistrict(ref);
  // The first round that left each version: its journal line must be there
  // whenever a class file holds that version.
  std::map<std::string, int> versions{{test::ReadFile(ref + "/" + ClassName(1)), 0}};
  std::set<std::string> calendars{test::ReadFile(ref + "/" + ClassCalendarName(ClassName(1)))};
  for (int r = 1; r <= kRounds; ++r) {
    ApplyRound(ref + "/" + ClassName(1), r);
    versions.emplace(test::ReadFile(ref + "/" + ClassName(1)), r);
    calendars.insert(test::ReadFile(ref + "/" + ClassCalendarName(ClassName(1))));
  }

  // How long a whole run takes here, so the kills fall inside it whatever
  // the speed of the machine and its disk.
  std::string timing = dir + "/timing";
  ASSERT_EQ(::mkdir(timing.c_str(), 0755), 0);
  LayDistrict(timing);
  auto t0 = std::chrono::steady_clock::now();
  ASSERT_EQ(std::system((std::string(RQ_WRITE_STORM) + " '" + timing + "'").c_str()), 0);
  long runUs = static_cast<long>(
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0)
          .count());
  ASSERT_GT(runUs, 0);

  std::mt19937 rng(20261220);
  int killPoints = 0, damaged = 0, unjournalled = 0;
  // Sixty tries, and more while fewer than twenty of them were kills: on a
  // slow, busy machine a run may end before its kill comes. The cap only
  // stops a machine on which no kill ever lands.
  constexpr int kTries = 60, kKillsWanted = 20, kMostTries = 400;
  for (int attempt = 0; attempt < kMostTries && (attempt < kTries || killPoints < kKillsWanted); ++attempt) {
    std::string run = dir + "/run" + std::to_string(attempt);
    ASSERT_EQ(::mkdir(run.c_str(), 0755), 0);
    LayDistrict(run);
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::execl(RQ_WRITE_STORM, RQ_WRITE_STORM, run.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(rng() % static_cast<unsigned long>(runUs * 3 / 4 + 1)));
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (WIFSIGNALED(status)) ++killPoints;

    // What the program sees in the folder afterwards: the classes only.
    auto classes = FindFiles("*.g*", run);
    EXPECT_EQ(classes.size(), static_cast<size_t>(kClasses));
    const std::string journal = test::Exists(run + "/.rq-journal.csv") ? test::ReadFile(run + "/.rq-journal.csv") : "";
    for (int i = 1; i <= kClasses; ++i) {
      std::string bytes = test::ReadFile(run + "/" + ClassName(i));
      auto version = versions.find(bytes);
      if (version == versions.end()) {
        ++damaged;
      } else if (version->second > 0) {
        // The line of that round, for this class.
        bool found = false;
        for (size_t at = journal.find(RoundLineText(version->second)); at != std::string::npos && !found;
             at = journal.find(RoundLineText(version->second), at + 1)) {
          size_t start = journal.rfind('\n', at);
          start = start == std::string::npos ? 0 : start;
          const size_t end = journal.find('\n', at);
          const std::string line = journal.substr(start, end == std::string::npos ? std::string::npos : end + 1 - start);
          const std::string tail = RoundLineEnd(version->second);
          found = line.find("," + ClassName(i) + ",") != std::string::npos && line.size() >= tail.size() &&
                  line.compare(line.size() - tail.size(), tail.size(), tail) == 0;
        }
        if (!found) ++unjournalled;
      }
      if (!calendars.count(test::ReadFile(run + "/" + ClassCalendarName(ClassName(i))))) ++damaged;
    }
    RemoveStaleTemporaries(run);
    for (const auto& e : std::filesystem::directory_iterator(run))
      EXPECT_NE(e.path().filename().string().rfind(kTempPrefix, 0), 0u) << e.path();
    std::filesystem::remove_all(run);
  }
  std::printf("crash test: %d kill points tried, %d damaged files found, %d changes without their journal line\n",
              killPoints, damaged, unjournalled);
  EXPECT_GE(killPoints, kKillsWanted);
  EXPECT_EQ(damaged, 0);
  EXPECT_EQ(unjournalled, 0);
}

class FullDiskTest : public test::ScreenTest {};

TEST_F(FullDiskTest, ASaveThatDoesNotFitLeavesTheOldFileWhole) {
  std::string mnt = dir + "/small";
  ASSERT_EQ(::mkdir(mnt.c_str(), 0755), 0);
  // A page more than the class, its temporary copy and the journal: the
  // identity the data folder keeps for its backups under RQ_BACKUP_DIR.
  if (::mount("tmpfs", mnt.c_str(), "tmpfs", 0, "size=52k") != 0)
    GTEST_SKIP() << "cannot mount a small tmpfs here (" << std::strerror(errno)
                 << "); the full-disk case needs root with mount rights";
  struct Unmount {
    std::string path;
    ~Unmount() { ::umount2(path.c_str(), MNT_DETACH); }
  } unmount{mnt};

  // The day's backup goes to another disk: here only the save itself must not fit.
  ::setenv("RQ_BACKUP_DIR", (dir + "/backups").c_str(), 1);
  LayDistrict(dir);  // a whole class to copy onto the small disk
  std::string classBytes = test::ReadFile(dir + "/" + ClassName(1));
  test::WriteFile(mnt + "/SMITH.GR1", classBytes);
  // Fill the rest of the disk so a second copy of the class cannot fit.
  test::WriteFile(mnt + "/FILLER", std::string(52 * 1024 - classBytes.size(), 'x'));

  keys({13, 13, 13});
  ClassRosterTable roster;
  ASSERT_EQ(ReadClass(mnt + "/SMITH.GR1", roster), ReadClassResult::Read);
  roster[1].firstName.set("CHANGED");
  int status = WriteClass(mnt + "/SMITH.GR1", roster, "weekly update", {});
  EXPECT_NE(status, 0);
  EXPECT_TRUE(seenOnScreen(" Error writing file - nothing changed "));
  EXPECT_EQ(test::ReadFile(mnt + "/SMITH.GR1"), classBytes);
  for (const auto& e : std::filesystem::directory_iterator(mnt))
    EXPECT_NE(e.path().filename().string().rfind(kTempPrefix, 0), 0u) << e.path();

  // With room again the program goes on and the same save succeeds.
  ::unlink((mnt + "/FILLER").c_str());
  EXPECT_EQ(WriteClass(mnt + "/SMITH.GR1", roster, "weekly update", {}), 0);
  ASSERT_EQ(ReadClass(mnt + "/SMITH.GR1", roster), ReadClassResult::Read);
  EXPECT_EQ(roster[1].firstName.str(), "CHANGED");
}

// Mounts a small tmpfs under dir for the test's lifetime.
struct SmallDisk {
  std::string path;
  bool mounted = false;
  SmallDisk(const std::string& dir, const char* size) : path(dir + "/small") {
    ::mkdir(path.c_str(), 0755);
    mounted = ::mount("tmpfs", path.c_str(), "tmpfs", 0, size) == 0;
  }
  ~SmallDisk() {
    if (mounted) ::umount2(path.c_str(), MNT_DETACH);
  }
};

TEST_F(FullDiskTest, CreateEmptyClassWithRoomOnlyForTheCalendarMakesNeitherFile) {
  SmallDisk disk(dir, "size=48k");
  if (!disk.mounted) GTEST_SKIP() << "cannot mount a small tmpfs here";
  std::string calendar;
  for (int i = 1; i <= 255; ++i) calendar += std::string("\x08") + "09/01/93" + "\x01" + " ";
  test::WriteFile(disk.path + "/FALL93.CAL", calendar);
  ::setenv("RQ_BACKUP_DIR", (dir + "/backups").c_str(), 1);
  // Four free pages: one for the journal, one for the calendar copy, one
  // for the identity the data folder keeps for its backups under
  // RQ_BACKUP_DIR, none for the 20500-byte class.
  test::WriteFile(disk.path + "/FILLER", std::string(7 * 4096, 'x'));
  ASSERT_EQ(::chdir(disk.path.c_str()), 0);
  const std::vector<int> toTheName = {13, 208, 208, 208, 208, 208, 208, 13};  // calendar, gr1

  type("F");
  keys(toTheName);
  type("smith");
  keys({13, 13});      // the name; " Error writing file - nothing changed "
  keys({27, 27, 13});  // out of the name entry and the browser
  CreateEmptyClass();
  EXPECT_EQ(backend.keysLeft(), 0u);
  EXPECT_TRUE(seenOnScreen(" Error writing file - nothing changed "));
  std::vector<std::string> left = FindFiles("*");
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"FALL93.CAL", "FILLER"}));

  // An older calendar under the new class's calendar name is put back.
  test::WriteFile("SMITH.CR1", "an older class calendar");
  type("F");
  keys(toTheName);
  type("smith");
  keys({13, 13, 27, 27, 13});
  CreateEmptyClass();
  EXPECT_EQ(backend.keysLeft(), 0u);
  EXPECT_EQ(test::ReadFile("SMITH.CR1"), "an older class calendar");
  EXPECT_FALSE(test::Exists("SMITH.GR1"));
  ASSERT_EQ(::chdir(dir.c_str()), 0);
}

}  // namespace
}  // namespace rq

namespace rq {
namespace {

// The day's backup on a disk of its own that is full: the save of the
// class does not go ahead, and neither the backup nor the journal line is
// left behind.
TEST_F(FullDiskTest, ABackupThatDoesNotFitStopsTheSaveAndSaysSo) {
  SmallDisk disk(dir, "size=16k");
  if (!disk.mounted) GTEST_SKIP() << "cannot mount a small tmpfs here";
  ::setenv("RQ_BACKUP_DIR", disk.path.c_str(), 1);
  test::WriteFile(disk.path + "/FILLER", std::string(12 * 1024, 'x'));
  LayDistrict(dir);
  const std::string classBytes = test::ReadFile(ClassName(1));
  keys({key::Enter, key::Enter});
  ClassRosterTable roster;
  ASSERT_EQ(ReadClass(ClassName(1), roster), ReadClassResult::Read);
  roster[1].firstName.set("CHANGED");
  EXPECT_NE(WriteClass(ClassName(1), roster, "weekly update", {WholeFileLine("", "")}), 0);
  EXPECT_TRUE(seenOnScreen(" Error writing file - nothing changed "));
  EXPECT_EQ(test::ReadFile(ClassName(1)), classBytes);
  EXPECT_EQ(FindFiles("*", disk.path), std::vector<std::string>{"FILLER"});
  for (const std::string& day : SubfolderNames(disk.path))
    EXPECT_TRUE(FindFiles("*", disk.path + "/" + day).empty()) << day;
  EXPECT_FALSE(test::Exists(".rq-journal.csv"));
}

}  // namespace
}  // namespace rq

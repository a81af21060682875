// The day's backup: the first copy stays, old days go, a full disk stops
// the change.
#include "records/backups.h"

#include <unistd.h>
#ifndef _WIN32
#include <sys/wait.h>
#endif

#include <algorithm>
#include <thread>

#include "platform/files/folders.h"
#include "platform/files/kept_files.h"
#include "records/record_change.h"
#include "records/records_fixtures.h"

namespace rq {
namespace {

using test::Exists;
using test::NoonOf;
using test::ReadFile;
using test::WriteFile;

class Backups : public test::RecordsTest {};

TEST_F(Backups, TheDaysFirstChangeKeepsTheOldBytesAndLaterOnesDoNotReplaceThem) {
  WriteFile("SMITH.GR1", "as the day began");
  ASSERT_EQ(RecordChange({procedure_name::WeeklyUpdate, "SMITH.GR1", {}}, today), 0);
  EXPECT_EQ(ReadFile(Backup("2026-12-20", "SMITH.GR1")), "as the day began");

  WriteFile("SMITH.GR1", "after the first save");
  ASSERT_EQ(RecordChange({procedure_name::WeeklyUpdate, "SMITH.GR1", {}}, today + 3600), 0);
  EXPECT_EQ(ReadFile(Backup("2026-12-20", "SMITH.GR1")), "as the day began");

  // The next day starts a folder of its own.
  ASSERT_EQ(RecordChange({procedure_name::WeeklyUpdate, "SMITH.GR1", {}}, NoonOf(2026, 12, 21)), 0);
  EXPECT_EQ(ReadFile(Backup("2026-12-21", "SMITH.GR1")), "after the first save");

  // A file made new has nothing to keep.
  ASSERT_EQ(RecordChange({procedure_name::ClassCreation, "JONES.GR2", {}}, today), 0);
  EXPECT_FALSE(Exists(Backup("2026-12-20", "JONES.GR2")));
  // Nothing but the copies: no temporary file is left in the day's folder.
  std::vector<std::string> names;
  for (const FolderEntry& f : ListFolder("*", Backup("2026-12-20", "")).files) names.push_back(f.name);
  EXPECT_EQ(names, std::vector<std::string>{"SMITH.GR1"});
}

TEST_F(Backups, AnEraseAfterTheDaysWorkKeepsThatWorkToo) {
  WriteFile("SMITH.GR1", "as the day began");
  ASSERT_EQ(RecordChange({procedure_name::WeeklyUpdate, "SMITH.GR1", {}}, today), 0);
  WriteFile("SMITH.GR1", "after the morning's work");
  // An erase in the afternoon: the morning copy stays, and what the erase
  // takes away goes into the moment's folder.
  ASSERT_EQ(RecordChange({procedure_name::Erase, "SMITH.GR1", {}, true}, today + 3600), 0);
  EXPECT_EQ(ReadFile(Backup("2026-12-20", "SMITH.GR1")), "as the day began");
  const std::string moment = MomentFolderName(today + 3600);
  EXPECT_EQ(moment, "2026-12-20T130000");
  EXPECT_EQ(ReadFile(Backup(moment, "SMITH.GR1")), "after the morning's work");
  // Nothing changed since the day's copy: nothing more is kept.
  WriteFile("FALL26.CAL", "calendar");
  ASSERT_EQ(RecordChange({procedure_name::Erase, "FALL26.CAL", {}, true}, today + 7200), 0);
  ASSERT_EQ(RecordChange({procedure_name::Erase, "FALL26.CAL", {}, true}, today + 7300), 0);
  EXPECT_EQ(DayFolders(BackupRoot(".")), (std::vector<std::string>{"2026-12-20", moment}));
  // A moment folder is pruned by its day, like the day's own.
  PruneBackups(BackupRoot("."), "2027-03-01", 60);
  EXPECT_EQ(DayFolders(BackupRoot(".")), std::vector<std::string>{moment});
}

TEST_F(Backups, RqBackupDirNamesAnotherFolder) {
  const std::string elsewhere = dir + "/share/rollquill";
  ::setenv("RQ_BACKUP_DIR", elsewhere.c_str(), 1);
  WriteFile("FALL26.CAL", "calendar bytes");
  ASSERT_EQ(RecordChange({procedure_name::CalendarRevision, "FALL26.CAL", {}}, today), 0);
  EXPECT_EQ(ReadFile(elsewhere + "/2026-12-20/FALL26.CAL"), "calendar bytes");
  EXPECT_FALSE(Exists(".rq-backup"));
}

TEST_F(Backups, StartUpPrunesDaysPastTheLimitOldestFirstButNeverTheNewest) {
  struct Case {
    std::vector<std::string> folders;
    int days;
    std::vector<std::string> kept;
  } cases[] = {
      {{"2026-09-01", "2026-10-21", "2026-10-20", "2026-12-19"}, 60, {"2026-10-21", "2026-12-19"}},
      {{"2026-12-18", "2026-12-19", "2026-12-20"}, 1, {"2026-12-19", "2026-12-20"}},
      // Only old days: the newest stays, the office's last way back.
      {{"2025-01-02", "2025-03-04"}, 60, {"2025-03-04"}},
      // A year's turn and a leap day count as the calendar does.
      {{"2024-02-29", "2026-11-20"}, 30, {"2026-11-20"}},
      {{"2026-11-20", "2026-11-18", "2026-11-19"}, 31, {"2026-11-19", "2026-11-20"}},
  };
  for (const Case& c : cases) {
    test::RemoveTree(BackupRoot("."));
    for (const std::string& f : c.folders) {
      ASSERT_EQ(MakeFolders(BackupRoot(".") + "/" + f), 0);
      WriteFile(Backup(f, "SMITH.GR1"), "x");
    }
    SCOPED_TRACE(c.folders.front() + " ... " + std::to_string(c.days));
    PruneBackups(BackupRoot("."), "2026-12-20", c.days);
    EXPECT_EQ(DayFolders(BackupRoot(".")), c.kept);
  }
  // Folders that are no day are nobody's to remove.
  ASSERT_EQ(MakeFolders(BackupRoot(".") + "/keep-me"), 0);
  ASSERT_EQ(MakeFolders(BackupRoot(".") + "/1999-01-01"), 0);
  ASSERT_EQ(MakeFolders(BackupRoot(".") + "/2026-12-20"), 0);
  PruneBackups(BackupRoot("."), "2026-12-20", 60);
  EXPECT_TRUE(Exists(BackupRoot(".") + "/keep-me"));
  EXPECT_FALSE(Exists(BackupRoot(".") + "/1999-01-01"));
}

TEST_F(Backups, TheNumberOfDaysComesFromRqBackupDays) {
  struct Case {
    const char* text;
    int days;
  } cases[] = {{nullptr, 60}, {"", 60}, {"7", 7}, {"0", 60}, {"-3", 60}, {"ten", 60}, {"30x", 60}};
  for (const Case& c : cases) {
    if (c.text)
      ::setenv("RQ_BACKUP_DAYS", c.text, 1);
    else
      ::unsetenv("RQ_BACKUP_DAYS");
    EXPECT_EQ(BackupDays(), c.days) << (c.text ? c.text : "unset");
  }
  ::unsetenv("RQ_BACKUP_DAYS");
}

TEST_F(Backups, ABackupThatDoesNotFitStopsTheChangeAndSaysSo) {
  test::SmallDisk disk(dir, "size=16k");
  if (!disk.mounted) GTEST_SKIP() << "cannot mount a small tmpfs here (needs root)";
  ::setenv("RQ_BACKUP_DIR", disk.path.c_str(), 1);
  WriteFile(disk.path + "/FILLER", std::string(12 * 1024, 'x'));
  const std::string classBytes(20500, 'c');
  WriteFile("SMITH.GR1", classBytes);

  keys({13});
  EXPECT_FALSE(RecordChangeOrSay({procedure_name::WeeklyUpdate, "SMITH.GR1", {WholeFileLine("a", "b")}}));
  EXPECT_TRUE(seenOnScreen(" Error writing file - nothing changed "));
  std::vector<std::string> left;
  for (const FolderEntry& f : ListFolder("*", disk.path).folders) left.push_back(f.name);
  EXPECT_TRUE(left.empty() || !Exists(disk.path + "/" + left[0] + "/SMITH.GR1"));
  EXPECT_EQ(FindFiles("*", disk.path), std::vector<std::string>{"FILLER"});
  // Nor is the change journalled.
  EXPECT_FALSE(Exists(".rq-journal.csv"));
  EXPECT_EQ(ReadFile("SMITH.GR1"), classBytes);
}

TEST_F(Backups, CopiesBackingUpAtOnceKeepOneCopyOfTheFirstBytes) {
  WriteFile("SMITH.GR1", std::string(20500, 'o'));
#ifdef _WIN32
  // No fork there: threads stand in for the copies, racing on the same files.
  std::vector<std::thread> copies;
  std::vector<int> results(6, -1);
  for (int& result : results)
    copies.emplace_back([&result] { result = BackUpFile("SMITH.GR1", ".rq-backup/2026-12-20"); });
  for (std::thread& t : copies) t.join();
  EXPECT_EQ(results, std::vector<int>(6, 0));
#else
  std::vector<pid_t> children;
  for (int i = 0; i < 6; ++i) {
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) _exit(BackUpFile("SMITH.GR1", ".rq-backup/2026-12-20") == 0 ? 0 : 1);
    children.push_back(pid);
  }
  for (pid_t pid : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
#endif
  EXPECT_EQ(ReadFile(".rq-backup/2026-12-20/SMITH.GR1"), std::string(20500, 'o'));
  std::vector<std::string> all;
  for (const std::string& n : SubfolderNames(".rq-backup")) all.push_back(n);
  EXPECT_EQ(all, std::vector<std::string>{"2026-12-20"});
}

}  // namespace
}  // namespace rq

// The day's backup: the first copy stays, old days go, a full disk stops
// the change.
#include "records/backups.h"

#include <unistd.h>
#ifndef _WIN32
#include <sys/wait.h>
#endif

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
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

class Backups : public test::RecordsTest {
 protected:
  // A day folder as the program makes it, with copies of these names.
  static void MakeDay(const std::string& day, const std::vector<std::string>& names) {
    bool made = false;
    ASSERT_EQ(MakeOwnFolder(BackupRoot("."), day, made), 0);
    for (const std::string& n : names) WriteFile(Backup(day, n), "x");
  }
};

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
  // The newest day's folders all stay, its moments with it.
  PruneBackups(BackupRoot("."), "2027-03-01", 60);
  EXPECT_EQ(DayFolders(BackupRoot(".")), (std::vector<std::string>{"2026-12-20", moment}));
  // A moment folder is pruned by its day, like the day's own.
  ASSERT_EQ(RecordChange({procedure_name::WeeklyUpdate, "SMITH.GR1", {}}, NoonOf(2027, 2, 27)), 0);
  PruneBackups(BackupRoot("."), "2027-03-01", 60);
  EXPECT_EQ(DayFolders(BackupRoot(".")), std::vector<std::string>{"2027-02-27"});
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
    for (const std::string& f : c.folders) MakeDay(f, {"SMITH.GR1", "SMITH.CR1", "FALL26.CAL"});
    SCOPED_TRACE(c.folders.front() + " ... " + std::to_string(c.days));
    PruneBackups(BackupRoot("."), "2026-12-20", c.days);
    EXPECT_EQ(DayFolders(BackupRoot(".")), c.kept);
  }
  // Folders that are no day are nobody's to remove.
  ASSERT_EQ(MakeFolders(BackupRoot(".") + "/keep-me"), 0);
  MakeDay("1999-01-01", {"SMITH.GR1"});
  MakeDay("2026-12-20", {});
  PruneBackups(BackupRoot("."), "2026-12-20", 60);
  EXPECT_TRUE(Exists(BackupRoot(".") + "/keep-me"));
  EXPECT_FALSE(Exists(BackupRoot(".") + "/1999-01-01"));
}

// What stands in the backup folder that the program did not make, or did
// not make there, stays: only a real folder bearing its mark is emptied,
// and only of the copies it writes.
TEST_F(Backups, ThePruneRemovesOnlyWhatTheProgramMade) {
  const std::string root = BackupRoot(".");
  ASSERT_EQ(MakeFolders("office/2001-01-05"), 0);
  WriteFile("office/2001-01-05/SMITH.GR1", "the office's own file");
  WriteFile("office/photo.jpg", "a photo");
  struct Case {
    const char* what;
    const char* day;
    std::function<void(const std::string&)> lay;  // given the day folder's path
    std::vector<std::string> kept;                 // paths left, under the backup folder
  } cases[] = {
      {"a foreign folder with a date's name", "2001-01-01",
       [](const std::string& d) {
         ASSERT_EQ(MakeFolders(d), 0);
         WriteFile(d + "/SMITH.GR1", "not ours");
         WriteFile(d + "/photo.jpg", "not ours");
       },
       {"2001-01-01/SMITH.GR1", "2001-01-01/photo.jpg"}},
      {"a foreign file among our copies", "2001-01-02",
       [](const std::string&) { MakeDay("2001-01-02", {"SMITH.GR1", "photo.jpg", "NOTES.TXT", "LONGNAMEXY.GR1"}); },
       {"2001-01-02/LONGNAMEXY.GR1", "2001-01-02/NOTES.TXT", "2001-01-02/photo.jpg"}},
      {"a folder under a copy's name", "2001-01-03",
       [](const std::string& d) {
         MakeDay("2001-01-03", {"FALL26.CAL"});
         ASSERT_EQ(MakeFolders(d + "/JONES.GR2"), 0);
       },
       {"2001-01-03/JONES.GR2"}},
      {"only our copies", "2001-01-04", [](const std::string&) { MakeDay("2001-01-04", {"SMITH.GR1", "rq_colors.dat"}); },
       {}},
#ifndef _WIN32  // symbolic links need rights a Windows user seldom has
      {"a link as a day folder", "2001-01-05",
       [](const std::string& d) { ASSERT_EQ(::symlink("../office/2001-01-05", d.c_str()), 0); },
       {"2001-01-05"}},
      {"a link under a copy's name", "2001-01-06",
       [](const std::string& d) {
         MakeDay("2001-01-06", {});
         ASSERT_EQ(::symlink("../../office/photo.jpg", (d + "/SMITH.GR1").c_str()), 0);
       },
       {"2001-01-06/SMITH.GR1"}},
#endif
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::RemoveTree(root);
    ASSERT_EQ(MakeFolders(root), 0);
    c.lay(root + "/" + c.day);
    MakeDay("2026-12-19", {"SMITH.GR1"});  // the newest, which stays
    PruneBackups(root, "2026-12-20", 60);
    std::vector<std::string> left;
    const std::string day = root + "/" + c.day;
    if (std::filesystem::is_symlink(day))
      left.push_back(c.day);
    else if (Exists(day))
      for (const auto& e : std::filesystem::recursive_directory_iterator(day)) {
        const std::string name = e.path().filename().string();
        if (name != kBackupFolderMark) left.push_back(e.path().lexically_relative(root).generic_string());
      }
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, c.kept);
    EXPECT_EQ(Exists(root + "/" + c.day), !c.kept.empty());
    EXPECT_TRUE(Exists(Backup("2026-12-19", "SMITH.GR1")));
    // Whatever a link led to is untouched.
    EXPECT_EQ(ReadFile("office/2001-01-05/SMITH.GR1"), "the office's own file");
    EXPECT_EQ(ReadFile("office/photo.jpg"), "a photo");
  }
}

// Under one RQ_BACKUP_DIR each data folder keeps its backups in a folder of
// its own, named by the identity it keeps; the day folders another put
// there (as backups were laid out before) are nobody's to prune.
TEST_F(Backups, DataFoldersSharingRqBackupDirKeepTheirBackupsApart) {
  const std::string shared = dir + "/share/rollquill";
  ::setenv("RQ_BACKUP_DIR", shared.c_str(), 1);
  ASSERT_EQ(MakeFolders(shared + "/2024-05-12"), 0);
  WriteFile(shared + "/2024-05-12/photo.jpg", "a photo");
  WriteFile(shared + "/2024-05-12/SMITH.GR1", "laid out the old way");
  ASSERT_EQ(MakeFolders("a"), 0);
  ASSERT_EQ(MakeFolders("b"), 0);
  EXPECT_EQ(BackupRoot("a"), "");  // no identity yet, so no backups
  WriteFile("a/SMITH.GR1", "district A's class");
  WriteFile("b/SMITH.GR1", "district B's class");
  for (const char* folder : {"a", "b"})
    ASSERT_EQ(RecordChange({procedure_name::WeeklyUpdate, std::string(folder) + "/SMITH.GR1", {}}, today), 0);
  const std::string rootA = BackupRoot("a"), rootB = BackupRoot("b");
  ASSERT_NE(rootA, "");
  ASSERT_NE(rootB, "");
  EXPECT_NE(rootA, rootB);
  EXPECT_EQ(rootA.rfind(shared + "/a-", 0), 0u) << rootA;
  // B's first copy of the day is B's, though A's of the same name was first.
  EXPECT_EQ(ReadFile(rootA + "/2026-12-20/SMITH.GR1"), "district A's class");
  EXPECT_EQ(ReadFile(rootB + "/2026-12-20/SMITH.GR1"), "district B's class");
  EXPECT_FALSE(Exists("a/.rq-backup"));
  // A data folder moved (or a share mapped to another letter) keeps its identity.
  ASSERT_EQ(::rename("a", "moved"), 0);
  EXPECT_EQ(BackupRoot("moved"), rootA);
  // The prune of each goes through its own folder only.
  PruneBackups(rootA, "2027-03-01", 1);
  EXPECT_EQ(ReadFile(shared + "/2024-05-12/photo.jpg"), "a photo");
  EXPECT_EQ(ReadFile(shared + "/2024-05-12/SMITH.GR1"), "laid out the old way");
  EXPECT_EQ(SharedDaysLaidOutBefore(), std::vector<std::string>{"2024-05-12"});
  // An identity file that holds no identity stops the change: it names no path.
  WriteFile("b/" + std::string(kBackupIdentityName), "../a\r\n");
  EXPECT_EQ(RecordChange({procedure_name::WeeklyUpdate, "b/SMITH.GR1", {}}, today), EINVAL);
  EXPECT_EQ(BackupRoot("b"), "");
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
    copies.emplace_back([&result] { result = BackUpFile("SMITH.GR1", ".rq-backup", "2026-12-20"); });
  for (std::thread& t : copies) t.join();
  EXPECT_EQ(results, std::vector<int>(6, 0));
#else
  std::vector<pid_t> children;
  for (int i = 0; i < 6; ++i) {
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) _exit(BackUpFile("SMITH.GR1", ".rq-backup", "2026-12-20") == 0 ? 0 : 1);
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

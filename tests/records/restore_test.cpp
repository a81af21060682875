// rq_restore: its command line, the list, and files put back byte-exact
// under the lock, after the bytes they replace are kept.
#include "records/restore.h"

#include <filesystem>
#include <sstream>

#include "platform/files/file_lock.h"
#include "records/records_fixtures.h"

namespace rq {
namespace {

using test::Exists;
using test::ReadFile;
using test::WriteFile;

class Restore : public test::RecordsTest {};

TEST_F(Restore, CommandLines) {
  ASSERT_EQ(::mkdir("district", 0755), 0);
  struct Case {
    std::vector<std::string> args;
    bool ok;
    bool list;
    const char* day;
    std::vector<std::string> files;
    const char* folder;
  } cases[] = {
      {{"--list"}, true, true, "", {}, "."},
      {{"--list", "district"}, true, true, "", {}, "district"},
      {{"2026-12-20", "smith.gr1"}, true, false, "2026-12-20", {"smith.gr1"}, "."},
      {{"2026-12-20", "SMITH.GR1", "FALL26.CAL", "district"}, true, false, "2026-12-20",
       {"SMITH.GR1", "FALL26.CAL"}, "district"},
      // One word after the day is a file, even where a folder has its name.
      {{"2026-12-20", "district"}, true, false, "2026-12-20", {"district"}, "."},
      {{"2026-12-20T130000", "SMITH.GR1"}, true, false, "2026-12-20T130000", {"SMITH.GR1"}, "."},
      {{"2026-12-20T13", "SMITH.GR1"}, false, false, "", {}, ""},
      {{"2026-12-20"}, false, false, "", {}, ""},
      {{"12/20/26", "SMITH.GR1"}, false, false, "", {}, ""},
      {{"--list", "a", "b"}, false, false, "", {}, ""},
      {{}, false, false, "", {}, ""},
  };
  for (const Case& c : cases) {
    std::string line;
    for (const std::string& a : c.args) line += a + " ";
    SCOPED_TRACE(line);
    RestoreOptions o;
    std::string error;
    ASSERT_EQ(ParseRestoreArguments(c.args, o, error), c.ok) << error;
    if (!c.ok) {
      EXPECT_FALSE(error.empty());
      continue;
    }
    EXPECT_EQ(o.list, c.list);
    EXPECT_EQ(o.day, c.day);
    EXPECT_EQ(o.files, c.files);
    EXPECT_EQ(o.dataFolder, c.folder);
  }
}

TEST_F(Restore, ListsEachDayAndItsFiles) {
  std::ostringstream out, err;
  EXPECT_EQ(ListBackups(".", out, err), kRestoreFailed);
  EXPECT_NE(err.str().find("no backups"), std::string::npos);
  ASSERT_TRUE(std::filesystem::create_directories(".rq-backup/2026-12-19"));
  ASSERT_TRUE(std::filesystem::create_directories(".rq-backup/2026-12-20"));
  WriteFile(".rq-backup/2026-12-20/SMITH.GR1", "s");
  WriteFile(".rq-backup/2026-12-20/SMITH.CR1", "c");
  WriteFile(".rq-backup/2026-12-19/FALL26.CAL", "f");
  std::ostringstream out2;
  EXPECT_EQ(ListBackups(".", out2, err), kRestoreDone);
  EXPECT_EQ(out2.str(), "2026-12-19: FALL26.CAL\n2026-12-20: SMITH.CR1 SMITH.GR1\n");
}

TEST_F(Restore, AClassComesBackWithItsCalendarAfterItsCurrentBytesAreKept) {
  ASSERT_TRUE(std::filesystem::create_directories(".rq-backup/2026-12-19"));
  WriteFile(".rq-backup/2026-12-19/SMITH.GR1", std::string(20500, 'g'));
  WriteFile(".rq-backup/2026-12-19/SMITH.CR1", std::string(2805, 'c'));
  WriteFile("SMITH.GR1", "damaged");
  RestoreOptions o;
  o.day = "2026-12-19";
  o.files = {"smith.gr1"};
  std::ostringstream out, err;
  EXPECT_EQ(RestoreFiles(o, out, err, today), kRestoreDone) << err.str();
  EXPECT_EQ(ReadFile("SMITH.GR1"), std::string(20500, 'g'));
  EXPECT_EQ(ReadFile("SMITH.CR1"), std::string(2805, 'c'));
  // The bytes it replaced are in today's folder, so the restore can be undone.
  EXPECT_EQ(ReadFile(".rq-backup/2026-12-20/SMITH.GR1"), "damaged");
  EXPECT_FALSE(Exists(".rq-backup/2026-12-20/SMITH.CR1"));  // there was none
  const std::string journal = ReadFile(".rq-journal.csv");
  EXPECT_NE(journal.find(",restore,SMITH.GR1,,,file,,.rq-backup/2026-12-19/SMITH.GR1,SMITH.GR1\r\n"),
            std::string::npos) << journal;
  EXPECT_NE(journal.find(",restore,SMITH.CR1,,,file,,.rq-backup/2026-12-19/SMITH.CR1,SMITH.CR1\r\n"),
            std::string::npos);
}

TEST_F(Restore, AFileAnotherCopyHoldsIsRefusedAndTheRestGoOn) {
  ASSERT_TRUE(std::filesystem::create_directories(".rq-backup/2026-12-19"));
  WriteFile(".rq-backup/2026-12-19/SMITH.GR1", "backed up class");
  WriteFile(".rq-backup/2026-12-19/FALL26.CAL", "backed up calendar");
  WriteFile("SMITH.GR1", "in use");
  FileLock other;
  ASSERT_EQ(other.lock("SMITH.GR1"), FileLock::Result::Held);
  RestoreOptions o;
  o.day = "2026-12-19";
  o.files = {"SMITH.GR1", "FALL26.CAL", "JONES.GR2"};
  std::ostringstream out, err;
  // The lock is an open file description's: this process's second one is refused too.
  EXPECT_EQ(RestoreFiles(o, out, err, today), kRestorePartly);
  EXPECT_EQ(ReadFile("SMITH.GR1"), "in use");
  EXPECT_EQ(ReadFile("FALL26.CAL"), "backed up calendar");
  EXPECT_NE(err.str().find("SMITH.GR1: File in use by another user - try again later"), std::string::npos);
  EXPECT_NE(err.str().find("JONES.GR2: not in the backup of 2026-12-19"), std::string::npos);
  EXPECT_EQ(out.str(), "Restored FALL26.CAL from 2026-12-19\n");
}

}  // namespace
}  // namespace rq

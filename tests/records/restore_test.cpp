// rq_restore: its command line, the list, and files put back byte-exact
// under the lock, after the bytes they replace are kept.
#include "records/restore.h"

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <sstream>

#include "platform/files/file_lock.h"
#include "platform/files/kept_files.h"
#include "records/record_change.h"
#include "records/records_fixtures.h"

namespace rq {
namespace {

using test::Exists;
using test::ReadFile;
using test::WriteFile;

// Adds nothing to RecordsTest, which clears RQ_BACKUP_DIR and RQ_BACKUP_DAYS before each test, so
// backups are looked for in .rq-backup under the data folder. Its today is noon of 2026-12-20;
// copies laid under 2026-12-19 are therefore yesterday's.
class Restore : public test::RecordsTest {};

TEST_F(Restore, CommandLines) {
  // The folder exists while the cases run, so the row with one word after the day shows that even
  // a real folder's name is taken as a file there.
  ASSERT_EQ(::mkdir("district", 0755), 0);
  // The last four fields are compared only when ok is true; rows that must be refused fill them
  // with blanks.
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
      // One word after the day is a file, even where a folder has its name
      // (and is refused then as no data file's name).
      {{"2026-12-20", "district"}, true, false, "2026-12-20", {"district"}, "."},
      {{"2026-12-20T130000", "SMITH.GR1"}, true, false, "2026-12-20T130000", {"SMITH.GR1"}, "."},
      // No date: each file's newest copy.
      {{"SMITH.GR1"}, true, false, "", {"SMITH.GR1"}, "."},
      {{"SMITH.GR1", "FALL26.CAL", "district"}, true, false, "", {"SMITH.GR1", "FALL26.CAL"}, "district"},
      {{"--list", "smith.gr1"}, true, true, "", {"smith.gr1"}, "."},
      {{"--list", "SMITH.GR1", "district"}, true, true, "", {"SMITH.GR1"}, "district"},
      {{"2026-12-20T13", "SMITH.GR1"}, false, false, "", {}, ""},
      {{"2026-12-20"}, false, false, "", {}, ""},
      {{"12/20/26", "SMITH.GR1"}, false, false, "", {}, ""},
      {{"../SMITH.GR1"}, false, false, "", {}, ""},
      {{"--list", "a", "b"}, false, false, "", {}, ""},
      {{"--list", "SMITH.GR1", "district", "x"}, false, false, "", {}, ""},
      {{}, false, false, "", {}, ""},
  };
  for (const Case& c : cases) {
    std::string line;
    for (const std::string& a : c.args) line += a + " ";
    SCOPED_TRACE(line);
    RestoreOptions o;
    // Options and error start fresh for each row, so no day or file list from an earlier parse can
    // make a later row pass.
    std::string error;
    ASSERT_EQ(ParseRestoreArguments(c.args, o, error), c.ok) << error;
    if (!c.ok) {
      EXPECT_FALSE(error.empty());
      // After a refused parse the options are not looked at; a refusal just has to carry some
      // text.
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
  // No .rq-backup exists yet. That counts as a failure with a message on err, not as an empty list
  // that succeeded.
  EXPECT_EQ(ListBackups(".", out, err), kRestoreFailed);
  EXPECT_NE(err.str().find("no backups"), std::string::npos);
  ASSERT_TRUE(std::filesystem::create_directories(".rq-backup/2026-12-19"));
  ASSERT_TRUE(std::filesystem::create_directories(".rq-backup/2026-12-20"));
  // SMITH.GR1 is written before SMITH.CR1 but expected after it, so names within a day must come
  // out sorted and not in the order they were made. Days run oldest first.
  WriteFile(".rq-backup/2026-12-20/SMITH.GR1", "s");
  WriteFile(".rq-backup/2026-12-20/SMITH.CR1", "c");
  WriteFile(".rq-backup/2026-12-19/FALL26.CAL", "f");
  // A second stream keeps the exact comparison below free of whatever the failed listing wrote.
  std::ostringstream out2;
  EXPECT_EQ(ListBackups(".", out2, err), kRestoreDone);
  EXPECT_EQ(out2.str(), "2026-12-19: FALL26.CAL\n2026-12-20: SMITH.CR1 SMITH.GR1\n");
}

TEST_F(Restore, AClassComesBackWithItsCalendarAfterItsCurrentBytesAreKept) {
  ASSERT_TRUE(std::filesystem::create_directories(".rq-backup/2026-12-19"));
  // Sizes matter: a restore takes a class only at 20500 bytes (50 records of 410) and a calendar
  // only at 2805 (255 entries of 11). The contents are one repeated letter, so they are not
  // checked as records.
  WriteFile(".rq-backup/2026-12-19/SMITH.GR1", std::string(20500, 'g'));
  WriteFile(".rq-backup/2026-12-19/SMITH.CR1", std::string(2805, 'c'));
  // The file being replaced need not be a whole class. These 7 bytes must still be kept before
  // they are overwritten.
  WriteFile("SMITH.GR1", "damaged");
  RestoreOptions o;
  o.day = "2026-12-19";
  // The name is asked for in lower case and without its calendar. The restore has to find
  // SMITH.GR1 and bring SMITH.CR1 along by itself.
  o.files = {"smith.gr1"};
  std::ostringstream out, err;
  EXPECT_EQ(RestoreFiles(o, out, err, today), kRestoreDone) << err.str();
  EXPECT_EQ(ReadFile("SMITH.GR1"), std::string(20500, 'g'));
  EXPECT_EQ(ReadFile("SMITH.CR1"), std::string(2805, 'c'));
  // The bytes it replaced are in today's folder, so the restore can be undone.
  EXPECT_EQ(ReadFile(".rq-backup/2026-12-20/SMITH.GR1"), "damaged");
  EXPECT_FALSE(Exists(".rq-backup/2026-12-20/SMITH.CR1"));  // there was none
  const std::string journal = ReadFile(".rq-journal.csv");
  // The search starts at the procedure because time, user and machine differ from run to run.
  // Slot, student and date are empty for a whole-file line; old holds the backup's path and new
  // the restored name. The line end in the text pins the last field.
  EXPECT_NE(journal.find(",restore,SMITH.GR1,,,file,,.rq-backup/2026-12-19/SMITH.GR1,SMITH.GR1\r\n"),
            std::string::npos) << journal;
  EXPECT_NE(journal.find(",restore,SMITH.CR1,,,file,,.rq-backup/2026-12-19/SMITH.CR1,SMITH.CR1\r\n"),
            std::string::npos);
}

TEST_F(Restore, AFileAnotherCopyHoldsIsRefusedAndTheRestGoOn) {
  ASSERT_TRUE(std::filesystem::create_directories(".rq-backup/2026-12-19"));
  WriteFile(".rq-backup/2026-12-19/SMITH.GR1", std::string(20500, 'g'));
  WriteFile(".rq-backup/2026-12-19/FALL26.CAL", std::string(2805, 'f'));
  WriteFile("SMITH.GR1", "in use");
  // The lock is held until this object goes out of scope at the end of the test, so it covers the
  // whole restore.
  FileLock other;
  ASSERT_EQ(other.lock("SMITH.GR1"), FileLock::Result::Held);
  RestoreOptions o;
  o.day = "2026-12-19";
  // One name for each ending: locked, restorable, and absent from that day. A mix of success and
  // refusal gives kRestorePartly, and the locked first file must not keep the second from being
  // restored.
  o.files = {"SMITH.GR1", "FALL26.CAL", "JONES.GR2"};
  std::ostringstream out, err;
  // The lock is an open file description's: this process's second one is refused too.
  EXPECT_EQ(RestoreFiles(o, out, err, today), kRestorePartly);
  EXPECT_EQ(ReadFile("SMITH.GR1"), "in use");
  EXPECT_EQ(ReadFile("FALL26.CAL"), std::string(2805, 'f'));
  EXPECT_NE(err.str().find("SMITH.GR1: File in use by another user - try again later"), std::string::npos);
  EXPECT_NE(err.str().find("JONES.GR2: not in the backup of 2026-12-19"), std::string::npos);
  // Compared whole: out names just the file that went back, while the refusals go to err.
  EXPECT_EQ(out.str(), "Restored FALL26.CAL from 2026-12-19\n");
}

// Only a whole copy the program could have kept goes back; anything else
// is refused with its reason, and the file in the data folder stays.
TEST_F(Restore, RefusesWhatIsNoWholeCopyNamingWhy) {
  // Exactly a whole class in length, so the link and path cases below cannot be refused for their
  // size; the refusal has to come from the kind of file or the name.
  WriteFile("secret", std::string(20500, 's'));
  ::chmod("secret", 0600);
  struct Case {
    const char* what;
    const char* name;
    // Puts the case's copy in place after the day folder has been made. The rows for a missing
    // copy and for a path lay nothing.
    std::function<void(const std::string&)> lay;  // given the copy's path
    const char* reason;
  } cases[] = {
      {"a truncated class", "SMITH.GR1", [](const std::string& p) { WriteFile(p, std::string(20499, 'g')); },
       "SMITH.GR1 in the backup of 2026-12-19: the copy is 20499 bytes, not a whole class file (20500) - "
       "not restored\n"},
      {"an empty class", "SMITH.GR1", [](const std::string& p) { WriteFile(p, ""); },
       "SMITH.GR1 in the backup of 2026-12-19: the copy is empty - not restored\n"},
      {"a class one record long", "SMITH.GR1", [](const std::string& p) { WriteFile(p, std::string(20910, 'g')); },
       "the copy is 20910 bytes, not a whole class file (20500)"},
      {"a short calendar", "FALL26.CAL", [](const std::string& p) { WriteFile(p, std::string(2804, 'c')); },
       "FALL26.CAL in the backup of 2026-12-19: the copy is 2804 bytes, not a whole calendar (2805)"},
      {"a folder under the name", "SMITH.GR1", [](const std::string& p) { ASSERT_EQ(MakeFolders(p), 0); },
       "SMITH.GR1 in the backup of 2026-12-19: the copy is not a regular file"},
      {"no such copy", "JONES.GR2", [](const std::string&) {}, "JONES.GR2: not in the backup of 2026-12-19\n"},
      {"a path", "../secret", [](const std::string&) {}, "../secret: not a data file's name"},
#ifndef _WIN32  // symbolic links need rights a Windows user seldom has
      {"a link to another's file", "SMITH.GR1",
       [this](const std::string& p) { ASSERT_EQ(::symlink((dir + "/secret").c_str(), p.c_str()), 0); },
       "SMITH.GR1 in the backup of 2026-12-19: the copy is a link, not a file the program kept"},
      {"a FIFO", "SMITH.GR1", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); },
       "SMITH.GR1 in the backup of 2026-12-19: the copy is not a regular file"},
#endif
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from an empty backup. A folder, link or FIFO left under SMITH.GR1 by one
    // case would otherwise be in the way of the next.
    test::RemoveTree(".rq-backup");
    ASSERT_TRUE(std::filesystem::create_directories(".rq-backup/2026-12-19"));
    c.lay(std::string(".rq-backup/2026-12-19/") + c.name);
    WriteFile("SMITH.GR1", "today's class");
    WriteFile("FALL26.CAL", "today's calendar");
    ::unlink(".rq-journal.csv");
    RestoreOptions o;
    o.day = "2026-12-19";
    o.files = {c.name};
    std::ostringstream out, err;
    // One file asked for and refused is kRestoreFailed; kRestorePartly needs something to have
    // been restored.
    EXPECT_EQ(RestoreFiles(o, out, err, today), kRestoreFailed);
    EXPECT_NE(err.str().find(c.reason), std::string::npos) << err.str();
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(ReadFile("SMITH.GR1"), "today's class");
    EXPECT_EQ(ReadFile("FALL26.CAL"), "today's calendar");
    // The journal was removed before the restore, so its absence here proves that a refused
    // restore writes no line.
    EXPECT_FALSE(Exists(".rq-journal.csv"));
    EXPECT_EQ(ReadFile("secret"), std::string(20500, 's'));
  }
}

// A name planted in a folder, typed or given as a folder reaches the
// terminal escaped, whichever message carries it.
TEST_F(Restore, EscapesEveryNameItPrints) {
  // Terminal control sequences: ESC ] 0 ; up to BEL sets the window title, and ESC [2J clears the
  // screen.
  const std::string hostile = "\x1b]0;owned\x07\x1b[2J";
  // The expected form: each control byte becomes a backslash, an x and two upper-case hex digits,
  // and printable characters stay as they are.
  const std::string shown = "\\x1B]0;owned\\x07\\x1B[2J";
  struct Case {
    const char* what;
    std::function<int(std::ostream&, std::ostream&)> run;
  } cases[] = {
      {"a file named on the command line",
       [&](std::ostream& out, std::ostream& err) {
         RestoreOptions o;
         o.day = "2026-12-19";
         o.files = {hostile + ".GR1"};
         return RestoreFiles(o, out, err, today);
       }},
      {"the newest copy of a file not in the backups",
       [&](std::ostream& out, std::ostream& err) {
         RestoreOptions o;
         // No day is set, so this goes through the search for the newest copy, whose message is a
         // different one from the dated case above.
         o.files = {hostile + ".GR1"};
         return RestoreFiles(o, out, err, today);
       }},
      {"a data folder without backups",
       [&](std::ostream& out, std::ostream& err) { return ListBackups(hostile, out, err); }},
      {"the copies of a file",
       [&](std::ostream& out, std::ostream& err) { return ListCopies(".", hostile + ".CAL", out, err); }},
      {"the parse of a date", [&](std::ostream&, std::ostream& err) {
         RestoreOptions o;
         std::string error;
         EXPECT_FALSE(ParseRestoreArguments({"2026-12-1" + hostile, "SMITH.GR1"}, o, error));
         // The parser hands its message back as a string. Writing it to err lets the loop below
         // check it like the others, and the fixed return value fits the loop's expected result.
         err << error;
         return int(kRestoreFailed);
       }},
  };
  ASSERT_TRUE(std::filesystem::create_directories(".rq-backup/2026-12-19"));
  // Where a folder's name is a real one's, its listing shows only copies.
  ASSERT_TRUE(std::filesystem::create_directories(".rq-backup/2026-12-18"));
  // The copy has a whole class's size, so if the listing leaves it out, that is because of its
  // name.
  WriteFile(".rq-backup/2026-12-18/" + hostile + ".GR1", std::string(20500, 'g'));
  WriteFile(".rq-backup/2026-12-18/SMITH.GR1", std::string(20500, 'g'));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::ostringstream out, err;
    EXPECT_EQ(c.run(out, err), kRestoreFailed);
    // Both streams are joined because the rule holds for either one.
    const std::string said = out.str() + err.str();
    EXPECT_EQ(said.find('\x1b'), std::string::npos) << said;
    EXPECT_EQ(said.find('\x07'), std::string::npos) << said;
    // Without this check a message that dropped the name altogether would pass the two searches
    // above.
    EXPECT_NE(said.find(shown), std::string::npos) << said;
  }
  std::ostringstream out, err;
  EXPECT_EQ(ListBackups(".", out, err), kRestoreDone);
  // A day folder with no copies in it is still listed, as its date and a colon with no space after
  // it.
  EXPECT_EQ(out.str(), "2026-12-18: SMITH.GR1\n2026-12-19:\n");
}

// Two districts under one RQ_BACKUP_DIR: each restore reads its own.
TEST_F(Restore, DataFoldersSharingRqBackupDirEachRestoreTheirOwn) {
  ::setenv("RQ_BACKUP_DIR", (dir + "/share").c_str(), 1);
  // Different letters show whose copy came back, since both districts use the same file name and
  // size.
  const std::string a(20500, 'a'), b(20500, 'b');
  for (const auto& [folder, bytes] : {std::pair{"A", a}, std::pair{"B", b}}) {
    ASSERT_EQ(MakeFolders(folder), 0);
    WriteFile(std::string(folder) + "/SMITH.GR1", bytes);
    // Recording the change is what makes the backup, so it must come before the file is damaged on
    // the next line.
    ASSERT_EQ(RecordChange({procedure_name::WeeklyUpdate, std::string(folder) + "/SMITH.GR1", {}}, today), 0);
    WriteFile(std::string(folder) + "/SMITH.GR1", "damaged");
  }
  std::ostringstream listA, listB, err;
  EXPECT_EQ(ListBackups("A", listA, err), kRestoreDone);
  EXPECT_EQ(listA.str(), "2026-12-20: SMITH.GR1\n");
  for (const auto& [folder, bytes] : {std::pair{"B", b}, std::pair{"A", a}}) {
    RestoreOptions o;
    o.day = "2026-12-20";
    o.files = {"SMITH.GR1"};
    o.dataFolder = folder;
    std::ostringstream out;
    // A minute after the backups and on the same day, so keeping the damaged bytes must not
    // overwrite the day's copy that is being restored.
    EXPECT_EQ(RestoreFiles(o, out, err, today + 60), kRestoreDone) << err.str();
    EXPECT_EQ(ReadFile(std::string(folder) + "/SMITH.GR1"), bytes) << folder;
  }
  // A folder that never made a backup there has none, whatever A and B have.
  ASSERT_EQ(MakeFolders("C"), 0);
  RestoreOptions o;
  o.files = {"SMITH.GR1"};
  o.dataFolder = "C";
  // C gets an error stream of its own, as err has been shared by the calls for A and B.
  std::ostringstream out, errC;
  EXPECT_EQ(RestoreFiles(o, out, errC, today), kRestoreFailed);
  EXPECT_NE(errC.str().find("no backups of C"), std::string::npos) << errC.str();
  EXPECT_FALSE(Exists("C/SMITH.GR1"));
}

// After the day's work on a class and an erase, the copy kept at the erase
// is the newest: listed first with its students, restored by default, and
// named when the day's own copy is asked for.
TEST_F(Restore, TheCopyKeptAtAnEraseIsListedNamedAndRestoredByDefault) {
  // No students against 24, so both the counts in the listing and the restored bytes tell the two
  // copies apart.
  const std::string morning = test::ClassBytesWith(0), evening = test::ClassBytesWith(24);
  WriteFile("BAKER.GR1", morning);
  WriteFile("BAKER.CR1", std::string(2805, 'c'));
  // 08:00, four hours before noon. This first change of the day keeps the morning bytes as the
  // day's own copy.
  ASSERT_EQ(RecordChange({procedure_name::StudentData, "BAKER.GR1", {}}, today - 4 * 3600), 0);
  WriteFile("BAKER.GR1", evening);
  // Noon plus 11 h 29 min 3 s, which gives the folder name 2026-12-20T232903 looked for below.
  const std::time_t erase = today + 11 * 3600 + 29 * 60 + 3;  // 23:29:03
  // The class already has its copy for the day, yet the erase must keep another under its own
  // time. Recording does not delete anything, so the files are unlinked afterwards, once they have
  // been copied.
  for (const char* f : {"BAKER.GR1", "BAKER.CR1"})
    ASSERT_EQ(RecordChange({procedure_name::Erase, f, {}, true}, erase), 0);
  ::unlink("BAKER.GR1");
  ::unlink("BAKER.CR1");

  std::ostringstream list, err;
  EXPECT_EQ(ListCopies(".", "baker.gr1", list, err), kRestoreDone) << err.str();
  const std::string lines = list.str();
  const size_t kept = lines.find("2026-12-20T232903  2026-12-20 23:29:03  24 students\n");
  // The bare date is padded to line up with the longer name: 10 characters and 9 blanks against 17
  // and 2. The search ends after the second date, leaving the time open.
  const size_t began = lines.find("2026-12-20         2026-12-20 ");
  EXPECT_NE(kept, std::string::npos) << lines;
  EXPECT_NE(began, std::string::npos) << lines;
  EXPECT_LT(kept, began);
  EXPECT_NE(lines.find("  0 students, as the day began\n"), std::string::npos) << lines;

  RestoreOptions dated;
  // A bare date means the copy from when the day began, even though a later one exists. The output
  // must then name the later copy with the command that fetches it.
  dated.day = "2026-12-20";
  dated.files = {"BAKER.GR1"};
  std::ostringstream out;
  EXPECT_EQ(RestoreFiles(dated, out, err, erase + 60), kRestoreDone) << err.str();
  EXPECT_EQ(ReadFile("BAKER.GR1"), morning);
  EXPECT_NE(out.str().find("A later copy of BAKER.GR1 was kept at 2026-12-20 23:29:03; to restore it: "
                           "rq_restore 2026-12-20T232903 BAKER.GR1\n"),
            std::string::npos)
      << out.str();

  RestoreOptions newest;
  newest.files = {"BAKER.GR1"};
  std::ostringstream out2;
  // The morning's bytes are on disk again and are what this restore replaces. Expecting the
  // evening's bytes shows that the newest copy is not one this restore makes of the file it
  // replaces.
  EXPECT_EQ(RestoreFiles(newest, out2, err, erase + 120), kRestoreDone) << err.str();
  EXPECT_EQ(ReadFile("BAKER.GR1"), evening);
  EXPECT_EQ(ReadFile("BAKER.CR1"), std::string(2805, 'c'));
  EXPECT_NE(out2.str().find("Restored BAKER.GR1 from 2026-12-20T"), std::string::npos) << out2.str();
}

// A restore refused for want of room leaves no empty folder behind.
TEST_F(Restore, ARestoreRefusedOnAFullDiskLeavesNoEmptyMomentFolder) {
  // With 4 KiB pages a 20500-byte file takes 6 pages, or 24 KiB. The day's copy and the 20 KiB
  // filler use 44 of the 48 KiB, which leaves too little for a second copy.
  test::SmallDisk disk(dir, "size=48k");
  if (!disk.mounted) GTEST_SKIP() << "cannot mount a small tmpfs here (needs root)";
  ::setenv("RQ_BACKUP_DIR", disk.path.c_str(), 1);
  WriteFile("SMITH.GR1", std::string(20500, 'm'));
  ASSERT_EQ(RecordChange({procedure_name::WeeklyUpdate, "SMITH.GR1", {}}, today - 3600), 0);
  // These bytes differ from the kept copy, so the restore would lose them unless it kept them
  // first.
  WriteFile("SMITH.GR1", std::string(20500, 'd'));
  // No room for the copy of what the restore would take away.
  WriteFile(disk.path + "/FILLER", std::string(20 * 1024, 'x'));
  RestoreOptions o;
  o.day = "2026-12-20";
  o.files = {"SMITH.GR1"};
  std::ostringstream out, err;
  EXPECT_EQ(RestoreFiles(o, out, err, today), kRestoreFailed);
  EXPECT_NE(err.str().find("Error writing file - nothing changed"), std::string::npos) << err.str();
  // The current bytes could not be kept, so the class must stay as it was, although the copy to
  // restore is whole and readable.
  EXPECT_EQ(ReadFile("SMITH.GR1"), std::string(20500, 'd'));
  // The exact list shows that a folder begun for the failed copy was removed and that the day's
  // folder, which still holds a copy, was left.
  EXPECT_EQ(DayFolders(BackupRoot(".")), std::vector<std::string>{"2026-12-20"});
}

}  // namespace
}  // namespace rq

#include "file_procedures/file_procedures.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#ifdef _WIN32
#include <windows.h>
#else
#include <linux/fs.h>
#include <sys/ioctl.h>
#endif

#include <ctime>
#include <sstream>

#include "data/calendar_file.h"
#include "data/class_file.h"
#include "data/data_fixtures.h"
#include "platform/console/console.h"
#include "platform/files/file_lock.h"
#include "platform/files/file_operation_seam.h"
#include "platform/files/replacing_save.h"
#include "platform/console/keys.h"
#include "platform/program/run_time_error.h"
#include "platform/files/file_names.h"
#include "records/backups.h"
#include "records/record_change.h"
#include "records/restore.h"
#include "support/file_writers.h"
#include "support/test_support.h"

namespace rq {
namespace {

using test::CalendarRecord;
using test::Exists;
using test::ReadFile;
using test::SeenAt;
using test::WriteFile;

// A master calendar of 254 school days (a few holidays) and an unfilled
// entry 255, as generation leaves it.
std::string MasterCalendar() {
  // Entry 1 is 01/02/93, entry 28 is 02/01/93 and entry 254 is 10/03/93; days stay within 1 to 28,
  // so each date exists in its month. Every tenth entry is a holiday, 25 in all. The last 11 zero
  // bytes are entry 255, without date or code.
  std::string out;
  for (int i = 1; i <= 254; ++i) {
    char date[16];
    std::snprintf(date, sizeof date, "%02d/%02d/93", 1 + (i / 28) % 12, 1 + i % 28);
    out += CalendarRecord(8, date, 1, i % 10 == 0 ? 'H' : ' ');
  }
  return out + std::string(11, '\0');
}

// All fifty students share one last name, so comparing whole files tells whose class a file holds.
std::string ClassFile(const std::string& last) {
  std::string out;
  for (int i = 0; i < 50; ++i) out += test::StudentRecordBytes("ANN", last, std::string(254, ' '));
  return out;
}

// Six steps down from the first row reach the seventh, and Enter takes it. The files that follow
// therefore end in .GR1 and .CR1.
const std::vector<int> kGradeLevel7 = {key::Down, key::Down, key::Down, key::Down,
                                       key::Down, key::Down, key::Enter};  // gr1

class FileProceduresTest : public test::ScreenTest {
 protected:
  // A leftover key means the procedure returned before the script was through. The opposite case,
  // a dialogue that asks for more keys than were queued, ends the test by itself.
  void run(void (*procedure)()) {
    procedure();
    EXPECT_EQ(backend.keysLeft(), 0u) << "the dialogue ended early";
  }
};

TEST_F(FileProceduresTest, CreateEmptyClassCopiesCalendarAndGivesEveryStudentItsCodes) {
  const std::string calendar = MasterCalendar();
  WriteFile("FALL93.CAL", calendar);
  type("F");
  keys({key::Enter});
  keys(kGradeLevel7);
  type("smith");
  keys({key::Enter});
  type("jones");  // a second class for the same calendar and grade
  // The first Enter takes the name, the two Esc back out of the dialogue, and the last Enter
  // answers the message that no file was selected.
  keys({key::Enter, key::Esc, key::Esc, key::Enter});
  run(CreateEmptyClass);

  EXPECT_TRUE(SeenAt(backend, 31, 12, " No file selected "));
  for (const char* name : {"SMITH", "JONES"}) {
    SCOPED_TRACE(name);
    std::string base = name;
    EXPECT_TRUE(ReadFile(base + ".CR1") == calendar);
    std::string bytes = ReadFile(base + ".GR1");
    ASSERT_EQ(bytes.size(), 50u * 410u);
    // Entry 255 of the master has no code, so the day codes end after 254 characters: blanks with
    // an 'H' at 10, 20 and so on to 250.
    std::string codes;
    for (int i = 1; i <= 254; ++i) codes += i % 10 == 0 ? 'H' : ' ';
    for (int slot = 0; slot < 50; ++slot) {
      StudentRecord r = DecodeStudent(bytes.data() + slot * 410);
      ASSERT_EQ(r.dayCodes.str(), codes) << "slot " << slot + 1;
      ASSERT_FALSE(r.inUse());
      ASSERT_EQ(r.lastName.str(), std::string(25, ' '));
    }
  }
  // Each new file journalled: the class calendar as a copy of the master.
  const std::string journal = ReadFile(".rq-journal.csv");
  // Each pattern starts at a comma and ends with the line end, so the beginning of the row is left
  // open and the rest must match exactly. The class calendar names its source FALL93.CAL, while
  // the class file has an empty field there.
  for (const char* line : {",class creation,SMITH.CR1,,,file,,FALL93.CAL,SMITH.CR1\r\n",
                           ",class creation,SMITH.GR1,,,file,,,SMITH.GR1\r\n",
                           ",class creation,JONES.CR1,,,file,,FALL93.CAL,JONES.CR1\r\n",
                           ",class creation,JONES.GR1,,,file,,,JONES.GR1\r\n"})
    EXPECT_NE(journal.find(line), std::string::npos) << line << journal;
}

TEST_F(FileProceduresTest, CreateEmptyClassTakesACalendarFromAnotherDirectory) {
  ::mkdir("district", 0755);
  WriteFile("district/SPRING.CAL", MasterCalendar());
  // A decoy in the working folder: were the calendar taken from here, SMITH.CR1 would hold these
  // bytes. The new class still belongs in the working folder, not beside its master.
  WriteFile("FALL93.CAL", "not this one");
  type("d");
  keys({key::Enter});  // opens the folder
  type("S");
  keys({key::Enter});
  keys(kGradeLevel7);
  type("smith");
  keys({key::Enter, key::Esc, key::Esc, key::Enter});
  run(CreateEmptyClass);
  EXPECT_TRUE(ReadFile("SMITH.CR1") == MasterCalendar());
  EXPECT_TRUE(Exists("SMITH.GR1"));
  EXPECT_FALSE(Exists("district/SMITH.GR1"));
}

TEST_F(FileProceduresTest, RejectedNamesAskAgainAndEscCreatesNothing) {
  WriteFile("FALL93.CAL", MasterCalendar());
  WriteFile("taken.gr1", "old class");  // an existing name, found in any case
  type("F");
  keys({key::Enter});
  keys(kGradeLevel7);
  type("ab.c");
  // One Enter gives the name and the other two answer the messages, as one bad name draws both.
  keys({key::Enter, key::Enter, key::Enter});  // period message, invalid-characters message
  // The prompt comes back with the rejected entry in it.
  keys({key::End});
  // One Backspace for each of the four characters of "ab.c", with the cursor put at the end first.
  keys({key::Backspace, key::Backspace, key::Backspace, key::Backspace});
  type("TAKEN");
  keys({key::Enter, key::Enter});  // exists message
  keys({key::Esc, key::Esc, key::Enter});
  run(CreateEmptyClass);

  EXPECT_TRUE(SeenAt(backend, 10, 25, "Do Not Input '.' - File Extension Appended Automatically"));
  EXPECT_TRUE(SeenAt(backend, 20, 22, " Invalid characters or spaces in file name"));
  EXPECT_TRUE(SeenAt(backend, 17, 25, "This file already exists - No New File Created"));
  EXPECT_TRUE(seenOnScreen("ab.c"));
  // Two signals, one for the period and one for the taken name.
  ASSERT_EQ(backend.tones().size(), 4u);
  // A signal is a pair of tones, 800 Hz and then 600 Hz, so two signals make the four counted
  // above.
  EXPECT_EQ(backend.tones()[0].hz, 800);
  EXPECT_EQ(backend.tones()[1].hz, 600);
  EXPECT_TRUE(ReadFile("taken.gr1") == "old class");
  // The master and the old class are all that is there: neither rejected name left a calendar
  // behind.
  EXPECT_EQ(test::FindAll("*"), (std::vector<std::string>{"FALL93.CAL", "taken.gr1"}));
}

// AUX is a device to Windows, so there it is refused by what it is, and a
// usual name can be typed after it; Linux makes the file as any other.
TEST_F(FileProceduresTest, ADevicesNameIsRefusedWhereTheSystemKeepsIt) {
  WriteFile("FALL93.CAL", MasterCalendar());
  type("F");
  keys({key::Enter});
  keys(kGradeLevel7);
  type("aux");
  keys({key::Enter});
  if (kSystemKeepsDeviceNames) {
    keys({key::Enter});  // the device message
    keys({key::End, key::Backspace, key::Backspace, key::Backspace});
    type("AUXES");
    keys({key::Enter});
  }
  keys({key::Esc, key::Esc, key::Enter});
  run(CreateEmptyClass);
  const std::string refused = "AUX is a device's name - No New File Created";
  EXPECT_EQ(seenOnScreen(refused), kSystemKeepsDeviceNames);
  EXPECT_FALSE(seenOnScreen("This file already exists"));
  if (kSystemKeepsDeviceNames) {
    EXPECT_TRUE(SeenAt(backend, 19, 25, refused));
    EXPECT_TRUE(Exists("AUXES.GR1"));
  } else {
    EXPECT_TRUE(Exists("AUX.GR1"));
  }
}

TEST_F(FileProceduresTest, FailedCalendarCopyWritesNoClass) {
  WriteFile("FALL93.CAL", MasterCalendar());
  // The copy's own file fails; its journal line went first.
  test::FailingWrites failing(FileOperation::Open, kTempPrefix);
  type("F");
  keys({key::Enter});
  keys(kGradeLevel7);
  type("smith");
  keys({key::Enter, key::Enter, key::Enter});
  run(CreateEmptyClass);
  EXPECT_TRUE(SeenAt(backend, 22, 12, " Creation of Class Calendar Failed"));
  EXPECT_TRUE(SeenAt(backend, 14, 12, " Possible causes are write protected or full disk "));
  EXPECT_FALSE(Exists("SMITH.CR1"));
  EXPECT_FALSE(Exists("SMITH.GR1"));
  // Its journal line is followed by one saying it did not land.
  const std::string journal = ReadFile(".rq-journal.csv");
  EXPECT_NE(journal.find(",class creation,SMITH.CR1,,,file,,FALL93.CAL,SMITH.CR1\r\n"), std::string::npos) << journal;
  EXPECT_TRUE(journal.ends_with(",class creation,SMITH.CR1,,,did not land,,,the calendar was not copied\r\n"))
      << journal;
}

// Another user makes the same class between the name typed and the class
// written (here just before the rename, through the file-operation seam):
// that class and its calendar stay as that user made them.
TEST_F(FileProceduresTest, AClassAnotherUserMadeMeanwhileIsNotWrittenOver) {
  WriteFile("FALL93.CAL", MasterCalendar());
  const std::string theirs = ClassFile("THEIRS");
  SetFileOperationSeam([&](FileOperation op, const std::string& path) {
    // Once their class exists the condition is false, so this happens a single time. The name was
    // still free when it was typed, so the check made at the prompt cannot catch this case.
    if (op == FileOperation::Rename && path.ends_with("SMITH.GR1") && !Exists("SMITH.GR1")) {
      WriteFile("SMITH.CR1", "their calendar");
      WriteFile("SMITH.GR1", theirs);
    }
    // Zero lets the operation go ahead, so the refusal has to come from the program itself and not
    // from the seam.
    return 0;
  });
  type("F");
  keys({key::Enter});
  keys(kGradeLevel7);
  type("smith");
  // The second Enter answers the message; the dialogue then goes on and is left with Esc as usual.
  keys({key::Enter, key::Enter, key::Esc, key::Esc, key::Enter});
  run(CreateEmptyClass);
  // The function refers to theirs, a local of this test, so it must be taken out before the test
  // returns.
  SetFileOperationSeam(nullptr);
  EXPECT_TRUE(seenOnScreen(" File changed by another user - nothing changed "));
  EXPECT_TRUE(ReadFile("SMITH.GR1") == theirs) << "their class was written over";
  EXPECT_EQ(ReadFile("SMITH.CR1"), "their calendar");
}

TEST_F(FileProceduresTest, TypedCalendarThatDoesNotExistGoesBackToTheBrowser) {
  type("GHOST");  // no calendar in the folder: the browser asks for a name
  // The 'x' answers the message, which takes any key. Esc then leaves the browser, and Enter
  // answers the message that nothing was selected.
  keys({key::Enter, 'x', key::Esc, key::Enter});
  run(CreateEmptyClass);
  EXPECT_TRUE(seenOnScreen("No such file found"));
  EXPECT_FALSE(seenOnScreen(" Select Grade Level of New Class "));
  EXPECT_FALSE(seenOnScreen(" Creation of Class Calendar Failed"));
  EXPECT_TRUE(SeenAt(backend, 31, 12, " No file selected "));
  EXPECT_EQ(test::FindAll("*"), std::vector<std::string>{});
}

TEST_F(FileProceduresTest, RenameClassMovesBothFiles) {
  ::mkdir("old", 0755);
  WriteFile("old/SMITH.GR1", ClassFile("SMITH"));
  WriteFile("ADAMS.GR1", ClassFile("ADAMS"));
  WriteFile("old/SMITH.CR1", MasterCalendar());
  keys(kGradeLevel7);
  type("o");
  keys({key::Enter});
  type("S");
  keys({key::Enter});
  type("jones");
  keys({key::Enter});
  run(RenameClass);
  EXPECT_TRUE(ReadFile("JONES.GR1") == ClassFile("SMITH"));
  EXPECT_TRUE(ReadFile("JONES.CR1") == MasterCalendar());
  EXPECT_FALSE(Exists("old/SMITH.GR1"));
  EXPECT_FALSE(Exists("old/SMITH.CR1"));
  keys({'x'});
  ReadKey();
  EXPECT_TRUE(seenOnScreen(" SMITH.GR1 and its calendar renamed JONES.GR1 "));
  // Journalled where the files were, with both names.
  const std::string journal = ReadFile("old/.rq-journal.csv");
  EXPECT_NE(journal.find(",rename,SMITH.GR1,,,file,,SMITH.GR1,JONES.GR1\r\n"), std::string::npos) << journal;
  EXPECT_NE(journal.find(",rename,SMITH.CR1,,,file,,SMITH.CR1,JONES.CR1\r\n"), std::string::npos);
}

TEST_F(FileProceduresTest, RenameClassChangesNothingWhenTheCalendarCannotMove) {
  struct Case {
    const char* what;
    bool oldCalendar;
    bool newCalendarTaken;
    const char* message;
  };
  // Both cases must be found before the class file is renamed, or the class would be left under a
  // new name without its calendar. In the second case the taken name is in lower case on disk and
  // must still be found.
  const Case cases[] = {
      {"calendar missing", false, false, " Class calendar missing - nothing renamed "},
      {"new calendar name taken", true, true, " Class calendar name taken - nothing renamed "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFile("SMITH.GR1", ClassFile("SMITH"));
    if (c.oldCalendar) WriteFile("SMITH.CR1", MasterCalendar());
    if (c.newCalendarTaken) WriteFile("jones.cr1", "someone else's");
    keys(kGradeLevel7);
    type("S");
    keys({key::Enter});
    type("jones");
    keys({key::Enter, key::Enter});
    run(RenameClass);
    std::string msg = c.message;
    // Messages are centred on 80 columns: the first has 42 characters and starts at column 19, the
    // second has 45 and starts at 17, rounded down.
    EXPECT_TRUE(SeenAt(backend, static_cast<int>(80 - msg.size()) / 2, 12, msg));
    EXPECT_TRUE(ReadFile("SMITH.GR1") == ClassFile("SMITH"));
    EXPECT_EQ(Exists("SMITH.CR1"), c.oldCalendar);
    EXPECT_FALSE(Exists("JONES.GR1"));
    if (c.newCalendarTaken) {
      EXPECT_TRUE(ReadFile("jones.cr1") == "someone else's");
    }
    ::unlink("SMITH.GR1");
    ::unlink("SMITH.CR1");
    ::unlink("jones.cr1");
  }
}

// A calendar that passes every check and still will not move: on Linux an
// immutable file, which not even root can rename; on Windows a file another
// program holds open without letting it be moved (it may still be read and
// written).
class Unmovable {
 public:
  explicit Unmovable(const std::string& path) : path_(path) {
#ifdef _WIN32
    // Sharing for reading and writing but not for deletion is what makes Windows refuse a rename
    // while the handle is open.
    held_ = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    made_ = held_ != INVALID_HANDLE_VALUE;
#else
    // This fails where the file system has no such flag or the user may not set it; made() then
    // says so and the test can skip.
    made_ = SetImmutable(true);
#endif
  }
  ~Unmovable() {
#ifdef _WIN32
    if (made_) CloseHandle(held_);
#else
    // The flag outlives the process, so it must be cleared here or the file could be neither moved
    // nor deleted afterwards. It is cleared only if this object set it.
    if (made_) SetImmutable(false);
#endif
  }
  // A copy would release the same file a second time.
  Unmovable(const Unmovable&) = delete;
  Unmovable& operator=(const Unmovable&) = delete;
  bool made() const { return made_; }

 private:
#ifdef _WIN32
  HANDLE held_ = INVALID_HANDLE_VALUE;
#else
  bool SetImmutable(bool on) {
    int fd = ::open(path_.c_str(), O_RDONLY);
    if (fd < 0) return false;
    int flags = 0;
    // The current flags are read first and one bit is changed, so the file's other flags stay as
    // they were. If reading them fails, nothing is set.
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    ok = ok && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    ::close(fd);
    return ok;
  }
#endif
  std::string path_;
  bool made_ = false;
};

TEST_F(FileProceduresTest, RenameClassWhoseCalendarWillNotMoveTakesTheClassFileBack) {
  WriteFile("SMITH.GR1", ClassFile("SMITH"));
  WriteFile("SMITH.CR1", MasterCalendar());
  int code = 0;
  {
    // The inner block ends the hold before the files are checked and the folder is cleared. The
    // calendar is present and its new name is free, so only the move itself can fail, when the
    // class file may already have its new name.
    const Unmovable held("SMITH.CR1");
    if (!held.made()) GTEST_SKIP() << "no immutable files here";
    keys(kGradeLevel7);
    type("S");
    keys({key::Enter});
    type("jones");
    keys({key::Enter});
    try {
      RenameClass();
    } catch (const RunTimeStop& stop) {
      code = stop.code;
    }
  }
  // Any stop code will do, because the system's reason differs between platforms. What counts is
  // that the pair is together again under the old name.
  EXPECT_NE(code, 0);
  EXPECT_TRUE(ReadFile("SMITH.GR1") == ClassFile("SMITH"));
  EXPECT_TRUE(ReadFile("SMITH.CR1") == MasterCalendar());
  EXPECT_EQ(test::FindAll("*"), (std::vector<std::string>{"SMITH.CR1", "SMITH.GR1"}));
}

TEST_F(FileProceduresTest, AClassAnotherCopyHoldsIsNeitherRenamedNorErased) {
  WriteFile("SMITH.GR1", ClassFile("SMITH"));
  WriteFile("SMITH.CR1", MasterCalendar());
  // A second lock object in this process stands for the other copy, so a lock must also refuse
  // another holder within the same process.
  FileLock otherCopy;
  ASSERT_EQ(otherCopy.lock("SMITH.GR1"), FileLock::Result::Held);
  for (void (*p)() : {RenameClass, EraseClass}) {
    keys(kGradeLevel7);
    type("S");
    keys({key::Enter, key::Space});  // the class, the message; no name is asked for
    run(p);
  }
  EXPECT_TRUE(seenOnScreen(" File in use by another user - try again later "));
  EXPECT_FALSE(seenOnScreen(" Enter New File Name "));
  EXPECT_EQ(test::FindAll("*"), (std::vector<std::string>{"SMITH.CR1", "SMITH.GR1"}));
}

TEST_F(FileProceduresTest, EraseClassAsksFirstKeepsTheFilesInTheDaysBackupAndTheyComeBack) {
  const std::string classBytes = ClassFile("SMITH");
  WriteFile("SMITH.GR1", classBytes);
  WriteFile("SMITH.CR1", MasterCalendar());
  WriteFile("FALL93.CAL", MasterCalendar());
  // Enter takes the "N" offered, and Esc is no as well.
  for (int answer : {key::Enter, key::Esc, int('n')}) {
    keys(kGradeLevel7);
    type("S");
    keys({key::Enter, answer});
    run(EraseClass);
  }
  EXPECT_TRUE(seenOnScreen("Erase SMITH.GR1 and its calendar? N"));
  EXPECT_EQ(test::FindAll("*"), (std::vector<std::string>{"FALL93.CAL", "SMITH.CR1", "SMITH.GR1"}));
  EXPECT_FALSE(Exists(".rq-journal.csv"));

  keys(kGradeLevel7);
  type("S");
  keys({key::Enter});
  type("y");
  run(EraseClass);
  // The journal and the backup folder exist by now but are not in this list, so they are looked up
  // by name below.
  EXPECT_EQ(test::FindAll("*"), (std::vector<std::string>{"FALL93.CAL"}));
  const std::string day = DayFolderName(std::time(nullptr));
  EXPECT_EQ(ReadFile(".rq-backup/" + day + "/SMITH.GR1"), classBytes);
  EXPECT_EQ(ReadFile(".rq-backup/" + day + "/SMITH.CR1"), MasterCalendar());
  const std::string journal = ReadFile(".rq-journal.csv");
  EXPECT_NE(journal.find(",erase,SMITH.GR1,,,file,,SMITH.GR1,\r\n"), std::string::npos) << journal;
  EXPECT_NE(journal.find(",erase,SMITH.CR1,,,file,,SMITH.CR1,\r\n"), std::string::npos);

  // rq_restore takes the program's lock: refused while another copy holds
  // the class (made again meanwhile), then both files come back byte for
  // byte.
  RestoreOptions restore;
  restore.day = day;
  // Only the class is named, and in lower case, yet its calendar must come back with it.
  restore.files = {"smith.gr1"};
  std::ostringstream out, err;
  {
    WriteFile("SMITH.GR1", "made again");
    // The inner block lets this lock go before the second restore, which could not succeed while
    // it is held.
    FileLock other;
    ASSERT_EQ(other.lock("SMITH.GR1"), FileLock::Result::Held);
    EXPECT_NE(RestoreFiles(restore, out, err), kRestoreDone);
    EXPECT_EQ(ReadFile("SMITH.GR1"), "made again");
  }
  ::unlink("SMITH.GR1");
  EXPECT_EQ(RestoreFiles(restore, out, err), kRestoreDone) << err.str();
  EXPECT_EQ(ReadFile("SMITH.GR1"), classBytes);
  EXPECT_EQ(ReadFile("SMITH.CR1"), MasterCalendar());
}

// The clerk's way after an erase, as the manual shows it: a class made in
// the morning, its students entered during the day, erased in the
// evening; rq_restore with no date brings it back with its students.
TEST_F(FileProceduresTest, AfterAnEraseTheNewestCopyBringsTheClassBackWithItsStudents) {
  std::string made;
  for (int i = 0; i < 50; ++i) made += test::StudentRecordBytes("", "", std::string(254, ' '));
  const std::string worked = ClassFile("BAKER");
  WriteFile("BAKER.GR1", made);
  WriteFile("BAKER.CR1", MasterCalendar());
  // The day's first change copies the class as it was made.
  ASSERT_EQ(RecordChange({procedure_name::StudentData, "BAKER.GR1", {}}), 0);
  WriteFile("BAKER.GR1", worked);
  keys(kGradeLevel7);
  type("B");
  keys({key::Enter});
  type("y");
  run(EraseClass);
  EXPECT_EQ(test::FindAll("*"), std::vector<std::string>{});

  std::ostringstream list, out, err;
  EXPECT_EQ(ListCopies(".", "BAKER.GR1", list, err), kRestoreDone) << err.str();
  EXPECT_NE(list.str().find("  50 students\n"), std::string::npos) << list.str();
  EXPECT_NE(list.str().find("  0 students, as the day began\n"), std::string::npos) << list.str();
  RestoreOptions restore;
  restore.files = {"BAKER.GR1"};
  EXPECT_EQ(RestoreFiles(restore, out, err), kRestoreDone) << err.str();
  EXPECT_EQ(ReadFile("BAKER.GR1"), worked);
  EXPECT_EQ(ReadFile("BAKER.CR1"), MasterCalendar());
  EXPECT_EQ(test::FindAll("*"), (std::vector<std::string>{"BAKER.CR1", "BAKER.GR1"}));
}

TEST_F(FileProceduresTest, EraseOfAReadOnlyClassStopsBeforeAnythingGoes) {
  WriteFile("SMITH.GR1", ClassFile("SMITH"));
  WriteFile("SMITH.CR1", MasterCalendar());
  ::chmod("SMITH.GR1", 0444);
  keys(kGradeLevel7);
  type("S");
  keys({key::Enter});
  type("Y");
  try {
    // Called directly, as a stop is expected. On Linux deleting a file does not depend on its own
    // mode, so code 5 has to come from a check the program makes. That check must come before the
    // calendar is erased, or half the pair would be gone.
    EraseClass();
    FAIL() << "no run-time error";
  } catch (const RunTimeStop& stop) {
    EXPECT_EQ(stop.code, 5);
  }
  EXPECT_TRUE(Exists("SMITH.GR1"));
  EXPECT_TRUE(Exists("SMITH.CR1"));
}

TEST_F(FileProceduresTest, EscAtTheFirstPickerEndsQuietly) {
  WriteFile("SMITH.GR1", ClassFile("SMITH"));
  for (void (*p)() : {RenameClass, EraseClass}) {
    // The first round leaves at the grade levels, the second at the list of classes. Neither shows
    // a message, so no Enter is queued, unlike for the calendar browser.
    keys({key::Esc});
    run(p);
    keys(kGradeLevel7);
    keys({key::Esc});
    run(p);
  }
  EXPECT_FALSE(seenOnScreen(" No file selected "));
  EXPECT_TRUE(Exists("SMITH.GR1"));
}

TEST_F(FileProceduresTest, RenameAndEraseCalendar) {
  WriteFile("FALL93.CAL", MasterCalendar());
  WriteFile("SMITH.CR1", MasterCalendar());
  type("F");
  keys({key::Enter});
  type("spring94");
  keys({key::Enter});
  run(RenameCalendar);
  EXPECT_TRUE(ReadFile("SPRING94.CAL") == MasterCalendar());
  EXPECT_FALSE(Exists("FALL93.CAL"));
  // Said at the next key, on whatever screen comes next.
  keys({'x'});
  ReadKey();
  EXPECT_TRUE(seenOnScreen(" FALL93.CAL renamed SPRING94.CAL "));

  type("S");
  keys({key::Enter});
  type("Y");
  run(EraseCalendar);
  keys({'x'});
  ReadKey();
  EXPECT_TRUE(seenOnScreen(" SPRING94.CAL erased "));
  EXPECT_TRUE(seenOnScreen("Erase SPRING94.CAL? N"));
  EXPECT_EQ(test::FindAll("*"), (std::vector<std::string>{"SMITH.CR1"}));
}

// Another copy's revision holds the calendar: neither reName nor Delete
// takes it from under the reviser, and once it lets go both may.
TEST_F(FileProceduresTest, ACalendarUnderRevisionIsNeitherRenamedNorErased) {
  WriteFile("FALL93.CAL", MasterCalendar());
  FileLock revision;
  ASSERT_EQ(revision.lock("FALL93.CAL"), FileLock::Result::Held);
  for (void (*p)() : {RenameCalendar, EraseCalendar}) {
    type("F");
    keys({key::Enter, key::Space});  // the calendar, the message; no name is asked for
    run(p);
  }
  EXPECT_TRUE(seenOnScreen(" File in use by another user - try again later "));
  EXPECT_EQ(test::FindAll("*"), std::vector<std::string>{"FALL93.CAL"});

  // The same procedure now goes through, which shows that the lock alone was in the way and that
  // the refused attempts left none of their own.
  revision.unlock();
  type("F");
  keys({key::Enter});
  type("spring94");
  keys({key::Enter});
  run(RenameCalendar);
  EXPECT_EQ(test::FindAll("*"), std::vector<std::string>{"SPRING94.CAL"});
}

TEST_F(FileProceduresTest, RenameAcrossFileSystemsStopsWithError17) {
  char tmpl[] = "/dev/shm/rqtest-XXXXXX";
  struct stat here{}, there{};
  // A rename cannot cross file systems, so the test needs two of them. Different device numbers
  // prove that there are; otherwise it is skipped.
  if (::mkdtemp(tmpl) == nullptr || ::stat(".", &here) != 0 || ::stat(tmpl, &there) != 0 ||
      here.st_dev == there.st_dev)
    GTEST_SKIP() << "no second file system at hand";
  std::string elsewhere = tmpl;
  WriteFile(elsewhere + "/FALL93.CAL", MasterCalendar());
  type(elsewhere);  // typed into the browser's "No files" prompt, which opens the folder
  keys({key::Enter});
  type("F");
  keys({key::Enter});
  type("moved");
  keys({key::Enter});
  int code = 0;
  try {
    RenameCalendar();
  } catch (const RunTimeStop& stop) {
    code = stop.code;
  }
  EXPECT_EQ(code, 17);
  // The stop must leave the calendar where it was, with no copy under the new name.
  EXPECT_TRUE(Exists(elsewhere + "/FALL93.CAL"));
  EXPECT_FALSE(Exists("MOVED.CAL"));
  // This folder lies outside the test's own, so the test removes it itself.
  test::RemoveTree(elsewhere);
}

TEST_F(FileProceduresTest, CalendarBrowserLeftWithEscSaysNoFileSelected) {
  WriteFile("FALL93.CAL", MasterCalendar());
  for (void (*p)() : {RenameCalendar, EraseCalendar, CreateEmptyClass}) {
    // The search starts at the screens drawn from here on; otherwise the first procedure's message
    // would also satisfy the check for the next two.
    size_t from = backend.screensAtKeys().size();
    keys({key::Esc, key::Enter});
    run(p);
    EXPECT_TRUE(SeenAt(backend, 31, 12, " No file selected ", from));
  }
  EXPECT_TRUE(Exists("FALL93.CAL"));
}

}  // namespace
}  // namespace rq

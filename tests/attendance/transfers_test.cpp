/*
 * Runs the transfer procedure by keyboard: the keys for a whole run are queued first, then
 * TransferStudent takes them, and the class file left on disk is compared with the codes expected.
 * Where the outcome is also told to the user or logged, the recorded screens and the journal are
 * searched too. The fixture keeps its own calendar and roster in memory as the picture of what was
 * written, so a test that alters either must write it out again before the run. Day slots 1 to 254
 * are the ones a transfer may touch.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "attendance/attendance_procedures.h"
#include "calendar/calendar_procedures.h"
#include "calendar/dates.h"
#include "data/day_codes.h"
#include "flow_support.h"
#include "platform/files/replacing_save.h"
#include "records/backups.h"
#include "records/journal.h"
#include "support/file_writers.h"

namespace rq::test {
namespace {

class Transfers : public AttendanceFlow {
 protected:
  void SetUp() override {
    AttendanceFlow::SetUp();
    calendar = WeekdayCalendar();
    // Two days with codes of their own, so that days copied from the calendar can be told from
    // days merely blanked.
    calendar[30].setCode('H');
    calendar[160].setCode('D');
    writeCalendar(calendar);
    roster = NewClass();
    roster[1] = NamedStudent("KIM", "LEE");
    // A filler that neither the calendar nor a transfer puts in, so a day still holding T was left
    // alone.
    for (int i = 1; i <= 254; ++i) roster[1].setDayCode(i, 'T');
    // One slot past the last day a transfer fills; the Q must survive, which shows that the
    // filling stops at 254.
    roster[1].setDayCode(255, 'Q');
    writeClass(roster);
  }
  // The class, the student in slot 1, the district answer, day d and the
  // answer to the last question.
  void transfer(char withinKey, int d, int confirmKey = 'y') {
    // Starts at the class picker, so the caller has to queue the grade first.
    keys({key::Down, key::Enter, key::Enter, withinKey});
    // The day list opens on day 1, so day d is d - 1 steps down: day 20 takes 19, day 1 none.
    downTimes(d - 1);
    keys({key::Enter, confirmKey});
  }
  // Both ends are included: 1 to 20 gives 20 characters.
  std::string days(const StudentRecord& s, int from, int to) const {
    std::string out;
    for (int i = from; i <= to; ++i) out.push_back(s.dayCode(i));
    return out;
  }
  std::string calendarCodes(int from, int to) const {
    std::string out;
    for (int i = from; i <= to; ++i) out.push_back(calendar[i].codeChar());
    return out;
  }
  SchoolCalendarTable calendar;
  ClassRosterTable roster;
};

// A transfer in marks the days before the first day attended and takes the rest from the calendar;
// a transfer out keeps everything up to the last day attended and marks the rest. Day 1 in and day
// 254 out are the edges where one of the two parts is empty, so out on day 254 leaves all the T's
// standing.
TEST_F(Transfers, InAndOutWriteTheirCodes) {
  struct Case {
    const char* name;
    TransferDirection direction;
    char withinKey;
    int d;
    std::string slots1to254;  // expected day slots 1 to 254
  };
  SchoolCalendarTable cal = WeekdayCalendar();
  cal[30].setCode('H');
  cal[160].setCode('D');
  auto calCodes = [&](int from) {
    std::string s;
    for (int i = from; i <= 254; ++i) s.push_back(cal[i].codeChar());
    return s;
  };
  const Case cases[] = {
      {"in on day 20 within", TransferDirection::In, 'y', 20, std::string(19, 'R') + calCodes(20)},
      {"in on day 1 from elsewhere", TransferDirection::In, 'n', 1, calCodes(1)},
      {"out on day 100 to elsewhere", TransferDirection::Out, 'n', 100, std::string(100, 'T') + std::string(154, 'Z')},
      {"out on day 254", TransferDirection::Out, 'y', 254, std::string(254, 'T')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from the full row of T's again, since the case before has overwritten some
    // of them.
    writeClass(roster);
    keys({'f', key::Enter});
    transfer(c.withinKey, c.d);
    keys({key::Esc});  // back at the class picker
    TransferStudent(c.direction);
    StudentRecord s = classOnDisk()[1];
    EXPECT_EQ(days(s, 1, 254), c.slots1to254);
    EXPECT_EQ(s.dayCode(255), 'Q');
    // The neighbouring slot shows that only the chosen student was changed.
    EXPECT_EQ(classOnDisk()[2], roster[2]);
  }
}

TEST_F(Transfers, ATypedDatePicksTheDay) {
  keys({'f', key::Enter, key::Down, key::Enter, key::Enter, 'y'});
  type("09/28");  // day 20
  keys({key::Enter, 'y', key::Esc});
  TransferStudent(TransferDirection::In);
  // Days 1 to 19 come before the first day and get R; day 20 itself loses its T to the calendar's
  // blank.
  EXPECT_EQ(days(classOnDisk()[1], 1, 20), std::string(19, 'R') + ' ');
}

// The second transfer finds days 101 to 254 at U from the first. Coming back on day 150 must not
// mark the days before it with R: 1 to 100 keep their attendance and 101 to 149, 49 days, keep the
// U of the absence.
TEST_F(Transfers, BackInAfterTransferOutKeepsTheFirstStay) {
  keys({'f', key::Enter});
  transfer('y', 100);
  keys({key::Esc});
  TransferStudent(TransferDirection::Out);
  keys({'f', key::Enter});
  transfer('y', 150);
  keys({key::Esc});
  TransferStudent(TransferDirection::In);

  StudentRecord s = classOnDisk()[1];
  EXPECT_EQ(days(s, 1, 100), std::string(100, 'T'));
  EXPECT_EQ(days(s, 101, 149), std::string(49, 'U'));
  EXPECT_EQ(days(s, 150, 254), calendarCodes(150, 254));
  EXPECT_EQ(s.dayCode(160), 'D');
}

// The grade is picked once; after a transfer the class picker returns, so the second one starts
// again with Down and Enter for the class.
TEST_F(Transfers, SeveralTransfersOfOneGradeInARow) {
  roster[2] = NamedStudent("LOPEZ", "MIA");
  writeClass(roster);
  keys({'f', key::Enter});
  transfer('y', 200);                                        // slot 1
  keys({key::Down, key::Enter, key::Down, key::Enter, 'n'});  // slot 2
  // End goes to day 254, the last in the list, and Up to 253, which leaves a single day to be
  // marked.
  keys({key::End, key::Up, key::Enter, 'y'});                // day 253
  keys({key::Esc});
  TransferStudent(TransferDirection::Out);
  EXPECT_EQ(days(classOnDisk()[1], 201, 254), std::string(54, 'U'));
  EXPECT_TRUE(seenOnScreen(" SMITH.GR1: KIM, LEE transferred out after " + calendar[200].dateText() + " "));
  EXPECT_TRUE(seenOnScreen(" SMITH.GR1: LOPEZ, MIA transferred out after " + calendar[253].dateText() + " "));
  EXPECT_EQ(classOnDisk()[2].dayCode(253), ' ');
  EXPECT_EQ(classOnDisk()[2].dayCode(254), 'Z');
}

TEST_F(Transfers, EscAtTheDayListChangesNothing) {
  const std::string before = ReadFile(kClass);
  keys({'f', key::Enter, key::Down, key::Enter, key::Enter, 'y'});
  // Moving the highlight to day 11 first shows that passing over days stores nothing.
  downTimes(10);
  keys({key::Esc});
  TransferStudent(TransferDirection::In);
  EXPECT_TRUE(seenOnScreen(" Select FIRST Day of Attendance "));
  EXPECT_TRUE(seenAt(19, 12, "Is this transfer within the district? "));
  EXPECT_EQ(ReadFile(kClass), before);
}

TEST_F(Transfers, TheLastQuestionNamesTheTransferAndOnlyYesWrites) {
  struct Case {
    const char* name;
    TransferDirection direction;
    int d;
    std::vector<int> answer;
    const char* question;
    bool written;
  };
  const Case cases[] = {
      {"in, Enter keeps the N offered", TransferDirection::In, 1, {key::Enter},
       "Transfer KIM, LEE in, first day 09/01/93? N", false},
      {"in, N", TransferDirection::In, 20, {'n'}, "Transfer KIM, LEE in, first day 09/28/93? ",
       false},
      {"out, Esc", TransferDirection::Out, 100, {key::Esc},
       "Transfer KIM, LEE out, last day 01/18/94? ", false},
      {"out, y", TransferDirection::Out, 100, {'y'}, "Transfer KIM, LEE out, last day 01/18/94? ",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeClass(roster);
    // Read after the class is put back, so that a refused transfer is compared with this case's
    // own starting bytes.
    const std::string before = ReadFile(kClass);
    keys({'f', key::Enter, key::Down, key::Enter, key::Enter, 'y'});
    downTimes(c.d - 1);
    keys({key::Enter});
    keys(c.answer);
    keys({key::Esc});  // the class picker after the answer
    TransferStudent(c.direction);
    EXPECT_EQ(backend.keysLeft(), 0u);
    EXPECT_TRUE(seenOnScreen(c.question));
    // Day 101 is the first after the last day attended, 100, so it is the first to turn from T to
    // U.
    if (c.written)
      EXPECT_EQ(classOnDisk()[1].dayCode(101), 'U');
    else
      EXPECT_EQ(ReadFile(kClass), before);
  }
}

TEST_F(Transfers, MissingClassCalendarWritesNothing) {
  ::remove(kCalendar);
  const std::string before = ReadFile(kClass);
  keys({'f', key::Enter, key::Down, key::Enter, key::Enter});
  keys({key::Space});  // "No such file found"
  keys({key::Esc});    // the class picker again
  TransferStudent(TransferDirection::Out);
  EXPECT_TRUE(seenOnScreen("No such file found"));
  // The procedure has to stop before a day can be chosen, as the days and their codes come from
  // the calendar.
  EXPECT_FALSE(seenOnScreen(" Select LAST Day of Attendance "));
  EXPECT_EQ(ReadFile(kClass), before);
}

// A write that fails anywhere on the change's way to the disk, its day's
// backup and journal lines included, stops it with the class as it was.
TEST_F(Transfers, FailedWriteEndsTheProcedureWithItsMessage) {
  struct Case {
    const char* name;
    FileOperation failing;
    const char* within;  // "": every file
  };
  const Case cases[] = {
      {"a full disk", FileOperation::Open, ""},
      {"the backup's folder", FileOperation::Open, kBackupFolderName},
      {"the backup's copy written", FileOperation::Write, kBackupFolderName},
      {"the backup's copy flushed", FileOperation::Flush, kBackupFolderName},
      {"the backup's copy put in place", FileOperation::Rename, kBackupFolderName},
      {"the journal opened", FileOperation::Open, kJournalName},
      {"the journal written", FileOperation::Write, kJournalName},
      {"the journal flushed", FileOperation::Flush, kJournalName},
      {"the journal closed", FileOperation::Close, kJournalName},
  };
  // Read once for all the cases: none may change the class, so it is not written again between
  // them.
  const std::string before = ReadFile(kClass);
  const std::string day = std::string(kBackupFolderName) + "/" + DayFolderName(std::time(nullptr));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // With the backup and the journal gone, each case has to create both anew and so comes to the
    // step that is to fail.
    std::filesystem::remove_all(kBackupFolderName);
    std::filesystem::remove(kJournalName);
    // The recorded screens pile up over the cases; the search for the message starts here, or one
    // shown in an earlier case would count for this one.
    const size_t from = backend.screensAtKeys().size();
    {
      // Writes fail only while this object lives; the block ends before the files are examined.
      test::FailingWrites failing(c.failing, c.within);
      keys({'f', key::Enter});
      transfer('y', 20);
      keys({key::Space});  // " Error writing file - nothing changed "
      keys({key::Space});  // the procedure's own message; no class picker follows
      TransferStudent(TransferDirection::In);
      // Proves that the failing operation was really reached; otherwise an unchanged class would
      // show nothing.
      EXPECT_GT(failing.calls(), 0);
    }
    EXPECT_EQ(backend.keysLeft(), 0u);
    bool said = false;
    for (size_t i = from; i < backend.screensAtKeys().size(); ++i)
      said = said || backend.screensAtKeys()[i].find(" Error writing file - nothing changed ") !=
                         std::string::npos;
    EXPECT_TRUE(said);
    EXPECT_TRUE(seenAt(27, 12, " Corrupt File - Process Aborting "));
    EXPECT_EQ(ReadFile(kClass), before);
    // The day's copy, where there is one, is the whole class as it was, and
    // no temporary file of it stays.
    if (Exists(day + "/" + kClass)) {
      EXPECT_EQ(ReadFile(day + "/" + kClass), before);
    }
    if (std::filesystem::exists(day)) {
      // Searching from position 0 backwards can match only at the start of the name, so a result
      // of 0 would mean a temporary file.
      for (const auto& e : std::filesystem::directory_iterator(day))
        EXPECT_NE(e.path().filename().string().rfind(kTempPrefix, 0), 0u) << e.path();
    }
    // Nor is a line left for the change.
    if (Exists(kJournalName)) {
      EXPECT_EQ(ReadFile(kJournalName).find("transfer in"), std::string::npos);
    }
  }
}

}  // namespace
}  // namespace rq::test

namespace rq::test {
namespace {

// A snow day put in by the mass update after the class was made reaches a
// student transferred in later: his days come from the class calendar.
TEST_F(Transfers, ASnowDayOfTheMassUpdateIsNoSchoolDayForAStudentTransferredInLater) {
  const std::string snow = calendar[40].dateText();
  // First and last date are the same, so one day is changed. It is changed in the files on disk
  // only: the fixture's calendar keeps its old code for day 40, and the S expected below can't
  // come from there.
  ASSERT_TRUE(UpdateClassDays(kClass, snow, snow, 'S'));
  keys({'f', key::Enter});
  transfer('y', 20);
  keys({key::Esc});
  TransferStudent(TransferDirection::In);
  EXPECT_EQ(backend.keysLeft(), 0u);
  const StudentRecord kim = classOnDisk()[1];
  EXPECT_EQ(kim.dayCode(19), 'R');
  EXPECT_EQ(kim.dayCode(40), 'S');
  EXPECT_EQ(FindDayCode(kim.dayCode(40))->enrolled, DayShare::None);
}

// A transfer is one journal line from the first day it changed to the
// last, dated as attendance.csv dates them, with the old and new code of
// every day between: a transfer out in autumn is not a line a school day.
TEST_F(Transfers, ATransferIsOneJournalLineFromItsFirstDayToItsLast) {
  struct Case {
    const char* name;
    TransferDirection direction;
    char withinKey;
    int d;
    int first, last;  // the days it changed
  } cases[] = {
      {"in on day 252 from elsewhere", TransferDirection::In, 'n', 252, 1, 254},
      {"out on day 10 within", TransferDirection::Out, 'y', 10, 11, 254},
      {"out on day 253", TransferDirection::Out, 'n', 253, 254, 254},
  };
  // Turns the calendar's 09/01/93 into the journal's 1993-09-01.
  auto iso = [&](int day) { return IsoDateOf(DayNumberOfText(calendar[day].dateText())); };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The count of two lines at the end holds only for a journal begun in this case.
    std::filesystem::remove(kJournalName);
    writeClass(roster);
    keys({'f', key::Enter});
    transfer(c.withinKey, c.d);
    keys({key::Esc});
    TransferStudent(c.direction);
    const StudentRecord now = classOnDisk()[1];
    const std::string procedure = c.direction == TransferDirection::In ? "transfer in" : "transfer out";
    // A single changed day is written in the singular and with one date, without the slash; out on
    // day 253 changes only day 254 and is that case.
    const std::string field = c.first == c.last ? "day code" : "day codes";
    const std::string dates = c.first == c.last ? iso(c.first) : iso(c.first) + "/" + iso(c.last);
    const std::string journal = ReadFile(kJournalName);
    // The old codes come from the roster in memory and the new ones from the saved class, so the
    // journal must agree with the file. For out on day 253 the line ends in the date of day 254,
    // then T, then Z.
    const std::string line = "," + procedure + ",SMITH.GR1,1,\"KIM, LEE\"," + field + "," + dates + "," +
                             days(roster[1], c.first, c.last) + "," + days(now, c.first, c.last) + "\r\n";
    EXPECT_NE(journal.find(line), std::string::npos) << journal.substr(0, 400);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), '\n'), 2) << "the header and one line";
  }
}

}  // namespace
}  // namespace rq::test

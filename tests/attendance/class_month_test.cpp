// The whole class's month on one screen, from the weekly update: codes for
// many students under the grid's rules, saved as one change.
#include <gtest/gtest.h>

#include <ctime>
#include <sstream>
#include <string>
#include <vector>

#include "attendance/attendance_procedures.h"
#include "flow_support.h"
#include "platform/console/console.h"
#include "platform/files/file_lock.h"
#include "records/backups.h"

namespace rq::test {
namespace {

// October 1993 is entries 23 to 43 of the weekday calendar: grid day 1 is
// Friday 10/01, day 7 Monday 10/11, day 11 Friday 10/15.
constexpr int kOctFirst = 23;
constexpr int kOct11 = kOctFirst + 6;

std::string PupilName(int i) { return "PUPIL" + std::string(i < 10 ? "0" : "") + std::to_string(i); }

std::string OctoberOf(const StudentRecord& r) {
  std::string days;
  for (int i = kOctFirst; i < kOctFirst + 21; ++i) days.push_back(r.dayCode(i));
  return days;
}

std::vector<std::string> JournalLines() {
  std::vector<std::string> lines;
  std::istringstream journal(ReadFile(".rq-journal.csv"));
  std::string line;
  std::getline(journal, line);  // the header
  while (std::getline(journal, line)) lines.push_back(line);
  return lines;
}

class ClassMonthFlow : public AttendanceFlow {
 protected:
  void SetUp() override {
    AttendanceFlow::SetUp();
    calendar = WeekdayCalendar();
    roster = NewClass();
    for (int i = 1; i <= 30; ++i) roster[i] = NamedStudent(PupilName(i), "KID");
    writeCalendar(calendar);
    writeClass(roster);
  }
  // October, grade gr1 and the class; then F2 at the student picker.
  void reachClassMonth() {
    keys({'o', key::Enter});
    pickGr1AndClass();
    keys({key::F2});
  }
  // Esc at the student, class and grade pickers and at the month.
  void leaveAll() { keys({key::Esc, key::Esc, key::Esc, key::Esc}); }
  void setCode(int slot, int entry, char c) { roster[slot].setDayCode(entry, c); }

  SchoolCalendarTable calendar;
  ClassRosterTable roster;
};

TEST_F(ClassMonthFlow, AWeekOfCodesForSeveralStudentsIsOneSave) {
  // The week of 10/11: PUPIL04 away all week, PUPIL11 absent in the
  // morning and late the next day, PUPIL20 away all week. The keys from
  // the class picker's Enter on the class to the save:
  const std::vector<int> week = {
      key::Enter, key::F2,                             // the class, the whole-class screen
      '1', '1', key::Down, key::Down, key::Down,       // 10/11, PUPIL04
      'f', 'f', 'f', 'f', 'f', key::Enter,             // the week; PUPIL05 at 10/11
      key::Down, key::Down, key::Down, key::Down, key::Down, key::Down, 'a', 't',  // PUPIL11
      key::Enter, key::PgDn, key::Up, key::Up, key::Up, key::Up, key::Up, key::Up,  // PUPIL20
      'F', 'F', 'F', 'F', 'F', key::End};
  EXPECT_LT(week.size(), 40u);
  keys({'o', key::Enter, 'f', key::Enter, key::Down});
  keys(week);
  leaveAll();
  NormalUpdate();
  EXPECT_EQ(backend.keysLeft(), 0u);

  ClassRosterTable expected = roster;
  for (int d = 0; d < 5; ++d) {
    expected[4].setDayCode(kOct11 + d, 'F');
    expected[20].setDayCode(kOct11 + d, 'F');
  }
  expected[11].setDayCode(kOct11, 'A');
  expected[11].setDayCode(kOct11 + 1, 'T');
  EXPECT_EQ(ReadFile(kClass), ClassBytes(expected));

  // One change: a journal line a changed day, and the class as it stood
  // before in the day's one backup.
  const std::vector<std::string> lines = JournalLines();
  ASSERT_EQ(lines.size(), 12u);
  EXPECT_NE(lines[0].find(",weekly update,SMITH.GR1,4,\"PUPIL04, KID\",day code,1993-10-11, ,F"),
            std::string::npos);
  EXPECT_NE(lines[5].find(",11,\"PUPIL11, KID\",day code,1993-10-11, ,A"), std::string::npos);
  EXPECT_EQ(ReadFile(".rq-backup/" + DayFolderName(std::time(nullptr)) + "/SMITH.GR1"), ClassBytes(roster));
  EXPECT_TRUE(seenOnScreen(" SMITH.GR1 saved: 12 days changed "));
}

TEST_F(ClassMonthFlow, EscWritesNothing) {
  const std::string before = ReadFile(kClass);
  reachClassMonth();
  type("FFFF");
  keys({key::Down});
  type("AAAA");
  keys({key::Esc, key::Space});
  leaveAll();
  NormalUpdate();
  EXPECT_TRUE(seenAt(30, 12, " Changes not written to disk! "));
  EXPECT_EQ(ReadFile(kClass), before);
  EXPECT_FALSE(Exists(".rq-journal.csv"));
}

// The grid entry and save rules, row by row as in the one-student grid.
TEST_F(ClassMonthFlow, StoredCodesTheGridKeepsAreKept) {
  setCode(1, kOctFirst + 1, 'R');  // a transfer day
  setCode(2, kOctFirst + 1, 'H');  // a holiday
  setCode(3, kOctFirst + 1, 'S');  // a snow day: shown changed, saved as it was
  setCode(4, kOctFirst + 1, 'D');  // a half day
  writeClass(roster);
  reachClassMonth();
  keys({key::Right, 'F', key::Space});  // PUPIL01: the warning, dismissed
  keys({key::Down, key::Left, 'F', 'F'});  // PUPIL02: the H stays, the cursor moves on
  keys({key::Down, key::Home, 'T'});       // PUPIL03: T shown over the S
  keys({key::Down, key::Home, 'X', 'F', 'B'});  // PUPIL04: X; F leaves the D, B waits on day 3
  keys({key::Left, 'B'});                             // B onto the D
  keys({key::Down, '4', 'B', 'Q', 'T'});   // PUPIL05: B and Q do nothing on a school day
  keys({key::End});
  leaveAll();
  NormalUpdate();

  EXPECT_TRUE(seenAt(40, 10, " OVERWRITING TRANSFER CODES ! "));
  ASSERT_EQ(backend.tones().size(), 1u);
  EXPECT_EQ(backend.tones()[0].hz, 220);
  ClassRosterTable expected = roster;
  expected[2].setDayCode(kOctFirst + 2, 'F');  // after the kept H
  expected[3].setDayCode(kOctFirst, 'T');
  expected[4].setDayCode(kOctFirst, 'X');
  expected[4].setDayCode(kOctFirst + 1, 'B');
  expected[5].setDayCode(kOctFirst + 1, 'T');  // day 2 is 10/04
  const ClassRosterTable saved = classOnDisk();
  for (int slot = 1; slot <= 5; ++slot)
    EXPECT_EQ(OctoberOf(saved[slot]), OctoberOf(expected[slot])) << "PUPIL0" << slot;
  EXPECT_EQ(ReadFile(kClass), ClassBytes(expected));
}

TEST_F(ClassMonthFlow, HeldWhileOpenAndRefusedWhenAnotherCopyHoldsIt) {
  // While the screen is open, no other copy takes the class.
  BehindTheBack other;
  FileLock tried;
  FileLock::Result whileOpen = FileLock::Result::NoFile;
  other.trigger = "the whole class";
  other.action = [&] { whileOpen = tried.lock(kClass); };
  SetDevices(other);
  other.pushKeys({'o', key::Enter, 'f', key::Enter, key::Down, key::Enter, key::F2, 'F', key::Esc, key::Space,
                  key::Esc, key::Esc, key::Esc, key::Esc});
  NormalUpdate();
  EXPECT_EQ(whileOpen, FileLock::Result::InUse);
  tried.unlock();

  // Held by another copy: the class never opens.
  SetDevices(backend);
  FileLock otherCopy;
  ASSERT_EQ(otherCopy.lock(kClass), FileLock::Result::Held);
  const std::string before = ReadFile(kClass);
  keys({'o', key::Enter});
  pickGr1AndClass();
  keys({key::Space, key::F2, key::Esc, key::Esc, key::Esc});
  NormalUpdate();
  EXPECT_TRUE(seenOnScreen(" File in use by another user - try again later "));
  EXPECT_FALSE(seenOnScreen("the whole class"));
  EXPECT_EQ(ReadFile(kClass), before);
}

}  // namespace
}  // namespace rq::test

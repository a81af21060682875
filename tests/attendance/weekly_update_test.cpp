#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <sstream>
#include <string>
#include <vector>

#include "attendance/attendance_procedures.h"
#include "attendance/grid_screen.h"
#include "flow_support.h"
#include "platform/console/console.h"
#include "records/backups.h"
#include "records/journal.h"
#include "ui/colours.h"

namespace rq::test {
namespace {

// October 1993 is entries 23 to 43 of the weekday calendar: 21 days.
constexpr int kOctFirst = 23;

class WeeklyUpdate : public AttendanceFlow {
 protected:
  void SetUp() override {
    AttendanceFlow::SetUp();
    calendar = WeekdayCalendar();
    roster = NewClass();
    roster[1] = NamedStudent("ADAMS", "AMY");
    roster[2] = NamedStudent("BROWN", "BEN");
    writeCalendar(calendar);
    writeClass(roster);
  }
  // October, grade gr1, the class, then the student in slot `slot`.
  void reachGrid(int slot) {
    keys({'o', key::Enter});
    pickGr1AndClass();
    downTimes(slot - 1);
    keys({key::Enter});
  }
  // Esc at the student, class and grade pickers and at the month.
  void leaveAll() { keys({key::Esc, key::Esc, key::Esc, key::Esc}); }

  SchoolCalendarTable calendar;
  ClassRosterTable roster;
};

TEST_F(WeeklyUpdate, TypedMonthIsSavedAtTheMonthsDays) {
  reachGrid(2);
  type("FA PT");
  keys({key::Right, 'x', key::End});
  leaveAll();
  NormalUpdate();

  ClassRosterTable expected = roster;
  const std::string typed = "FA PT X";  // the Right skipped the sixth day
  for (size_t i = 0; i < typed.size(); ++i)
    expected[2].setDayCode(kOctFirst + static_cast<int>(i), typed[i]);
  EXPECT_EQ(ReadFile(kClass), ClassBytes(expected));
}

TEST_F(WeeklyUpdate, EachChangedDayIsJournalledWithItsOldAndNewCode) {
  roster[2].setDayCode(kOctFirst + 1, 'T');
  writeClass(roster);
  reachGrid(2);
  type("F A");  // day 2's T becomes a blank, day 3 an A; day 1 an F
  keys({key::End});
  leaveAll();
  NormalUpdate();
  std::vector<std::string> lines;
  std::istringstream journal(ReadFile(".rq-journal.csv"));
  std::string line;
  std::getline(journal, line);
  EXPECT_EQ(line + "\n", JournalHeader());
  while (std::getline(journal, line)) lines.push_back(line.substr(line.find(",weekly update,")));
  const std::string who = ",weekly update,SMITH.GR1,2,\"BROWN, BEN\",day code,";
  // One line a day, dated as attendance.csv dates them.
  ASSERT_EQ(calendar[kOctFirst].dateText(), "10/01/93");
  EXPECT_EQ(lines, (std::vector<std::string>{
                       who + "1993-10-01, ,F\r",
                       who + "1993-10-04,T, \r",
                       who + "1993-10-05, ,A\r",
                   }));
  // The class as it stood before the day's first change is in its backup.
  EXPECT_EQ(ReadFile(".rq-backup/" + DayFolderName(std::time(nullptr)) + "/SMITH.GR1"), ClassBytes(roster));
}

// After End the picker stands on the next student, so Enter goes on down
// the class; after Esc it stands on line 1 as before. The save is told on
// the picker's screen until its next key.
TEST_F(WeeklyUpdate, AfterASaveThePickerStandsOnTheNextStudent) {
  reachGrid(1);
  keys({'f', key::End});
  keys({key::Enter, 'a', key::End});  // BROWN, the next student
  keys({key::Enter, 'p', key::Esc, key::Space});  // the last one: the picker stays on him
  keys({key::Enter, 't', key::End});  // after the Esc, line 1: ADAMS again
  leaveAll();
  NormalUpdate();
  EXPECT_EQ(backend.keysLeft(), 0u);

  ClassRosterTable expected = roster;
  expected[1].setDayCode(kOctFirst, 'T');
  expected[2].setDayCode(kOctFirst, 'A');
  EXPECT_EQ(ReadFile(kClass), ClassBytes(expected));
  EXPECT_TRUE(seenAt(25, 22, " SMITH.GR1 saved: 1 day changed "));
  EXPECT_FALSE(onScreen("saved:")) << "gone at the next key";
}

// October 1993: 10/16 is a Saturday, so "16" reaches Monday 10/18, grid
// day 12; "29" the month's last day; "5" then "1" day 1 again.
TEST_F(WeeklyUpdate, ATypedDayReachesItsColumnAndTheCodeIsSavedThere) {
  reachGrid(2);
  type("16f29a51t");
  keys({key::End});
  leaveAll();
  NormalUpdate();
  ClassRosterTable expected = roster;
  expected[2].setDayCode(kOctFirst + 11, 'F');
  expected[2].setDayCode(kOctFirst + 20, 'A');
  expected[2].setDayCode(kOctFirst, 'T');
  EXPECT_EQ(ReadFile(kClass), ClassBytes(expected));
}

TEST_F(WeeklyUpdate, AnEmptySlotGetsNoGridAndNothingIsWritten) {
  const std::string before = ReadFile(kClass);
  reachGrid(3);
  keys({key::Space});  // the message
  type("FFF");         // at the student picker again: no grid took them
  leaveAll();
  NormalUpdate();
  EXPECT_TRUE(seenOnScreen(" No student in this slot "));
  EXPECT_FALSE(seenOnScreen("Daily Attendance Codes"));
  EXPECT_EQ(ReadFile(kClass), before);
  EXPECT_FALSE(Exists(".rq-journal.csv"));
}

#ifndef _WIN32  // symbolic links need rights a Windows user seldom has
// A class file shared through a link: the save reaches the shared file and
// the link stays.
TEST_F(WeeklyUpdate, AClassFileThatIsALinkIsSavedThroughIt) {
  ASSERT_EQ(::mkdir("shared", 0755), 0);
  ASSERT_EQ(::rename(kClass, "shared/SMITH.GR1"), 0);
  ASSERT_EQ(::symlink("shared/SMITH.GR1", kClass), 0);
  reachGrid(1);
  type("A");
  keys({key::End});
  leaveAll();
  NormalUpdate();

  ClassRosterTable expected = roster;
  expected[1].setDayCode(kOctFirst, 'A');
  EXPECT_EQ(ReadFile("shared/SMITH.GR1"), ClassBytes(expected));
  struct stat st{};
  ASSERT_EQ(::lstat(kClass, &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
}
#endif

TEST_F(WeeklyUpdate, SnowHolidayAndTransferDaysKeepTheirStoredCodes) {
  roster[1].setDayCode(kOctFirst + 1, 'S');
  roster[1].setDayCode(kOctFirst + 2, 'H');
  roster[1].setDayCode(kOctFirst + 3, 'R');
  writeClass(roster);
  reachGrid(1);
  type("FFFF");
  keys({key::Space});  // dismisses the transfer warning
  keys({'F', key::End});
  leaveAll();
  NormalUpdate();

  EXPECT_TRUE(seenAt(40, 10, " OVERWRITING TRANSFER CODES ! "));
  ASSERT_EQ(backend.tones().size(), 1u);
  EXPECT_EQ(backend.tones()[0].hz, 220);
  EXPECT_EQ(backend.tones()[0].ms, 200);
  StudentRecord saved = classOnDisk()[1];
  EXPECT_EQ(saved.dayCode(kOctFirst), 'F');
  EXPECT_EQ(saved.dayCode(kOctFirst + 1), 'S');
  EXPECT_EQ(saved.dayCode(kOctFirst + 2), 'H');
  EXPECT_EQ(saved.dayCode(kOctFirst + 3), 'R');
  EXPECT_EQ(saved.dayCode(kOctFirst + 4), 'F');
}

// A damaged or foreign file holds bytes no operation writes: the grid lets
// the user type over them, but End keeps them, while a normal day beside
// them takes its code. Over a class of random bytes nearly every day is
// such a byte, so a save there changes next to nothing.
TEST_F(WeeklyUpdate, StoredCodesOutsideTheTableSurviveEnd) {
  const std::string stored = std::string("Ga\xc9") + '\0' + ' ';
  for (size_t i = 0; i < stored.size(); ++i)
    roster[1].setDayCode(kOctFirst + static_cast<int>(i), stored[i]);
  writeClass(roster);
  reachGrid(1);
  type("FFFFF");
  keys({key::End});
  leaveAll();
  NormalUpdate();

  EXPECT_TRUE(seenAt(41, 12, "FFFFF")) << "the grid showed the typed codes";
  EXPECT_TRUE(backend.tones().empty());
  StudentRecord saved = classOnDisk()[1];
  std::string days;
  for (size_t i = 0; i < stored.size(); ++i)
    days.push_back(saved.dayCode(kOctFirst + static_cast<int>(i)));
  EXPECT_EQ(days, stored.substr(0, 4) + "F");
}

TEST_F(WeeklyUpdate, EscLeavesTheFileByteForByte) {
  const std::string before = ReadFile(kClass);
  reachGrid(1);
  type("FFFFF");
  keys({key::Esc, key::Space});
  leaveAll();
  NormalUpdate();
  EXPECT_TRUE(seenAt(30, 12, " Changes not written to disk! "));
  EXPECT_EQ(ReadFile(kClass), before);
}

TEST_F(WeeklyUpdate, EndWithoutChangesWritesTheFileUnchanged) {
  const std::string before = ReadFile(kClass);
  reachGrid(1);
  keys({key::Right, key::Right, key::End});
  leaveAll();
  NormalUpdate();
  EXPECT_EQ(ReadFile(kClass), before);
}

TEST_F(WeeklyUpdate, MonthWithoutSchoolDaysShowsNoGrid) {
  for (int i = 101; i <= 254; ++i) calendar[i].date.set("");  // ends in January
  writeCalendar(calendar);
  const std::string before = ReadFile(kClass);
  keys({'j', key::Enter});  // Jun
  pickGr1AndClass();
  keys({key::Space});  // the message
  keys({key::Esc, key::Esc, key::Esc});
  NormalUpdate();
  EXPECT_TRUE(seenOnScreen(" No school days found for this month "));
  EXPECT_FALSE(seenOnScreen("Daily Attendance Codes"));
  EXPECT_EQ(ReadFile(kClass), before);
}

TEST_F(WeeklyUpdate, MissingClassCalendarGoesBackToTheClassPicker) {
  ::remove(kCalendar);
  const std::string before = ReadFile(kClass);
  keys({'o', key::Enter});
  pickGr1AndClass();
  keys({key::Space});  // "No such file found"
  keys({key::Esc, key::Esc, key::Esc});
  NormalUpdate();
  EXPECT_TRUE(seenOnScreen("No such file found"));
  EXPECT_FALSE(seenOnScreen("Daily Attendance Codes"));
  EXPECT_EQ(ReadFile(kClass), before);
}

class GridScreen : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    calendar = WeekdayCalendar();
    student = NamedStudent("KIM", "LEE");
    // Distinct roles, so the highlight can be told apart.
    Colours() = ColourScheme{7, 0, 1, 3, 4, 2};
  }
  std::string rowAt(size_t keyIndex, int r) const {
    return backend.screensAtKeys().at(keyIndex).substr(static_cast<size_t>(r - 1) * 81, 80);
  }
  SchoolCalendarTable calendar;
  StudentRecord student;
  MonthRange october{kOctFirst, kOctFirst + 20};
};

TEST_F(GridScreen, CursorStaysWithinTheMonthsDays) {
  keys({key::Left, key::Backspace, key::Home});
  for (int i = 0; i < 25; ++i) keys({key::Right});
  keys({'F', key::End});
  std::string grid;
  EXPECT_EQ(RunGrid(student, calendar, october, grid), key::End);

  // At each of the first four keys the caret stood on day 1 (column 41).
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(rowAt(i, 13).find('^'), 40u) << "key " << i;
  EXPECT_EQ(row(13).find('^'), 60u) << "day 21 is column 61";
  EXPECT_EQ(row(13).find('^', 61), std::string::npos);
  EXPECT_EQ(grid, std::string(20, ' ') + "F");
  EXPECT_EQ(row(12).substr(40, 21), grid);
}

// October 1993's grid days: 1 is Friday 10/01, 2 Monday 10/04, 12 Monday
// 10/18, 21 Friday 10/29.
TEST_F(GridScreen, ATypedDayOfTheMonthMovesTheCursorToItsColumn) {
  struct Case {
    const char* typed;
    int day;  // the grid day the cursor ends on
  };
  const Case cases[] = {
      {"1", 1},     {"4", 2},     {"2", 2},  // 10/02 is a Saturday: the Monday after it
      {"16", 12},   {"29", 21},   {"04", 2}, {"0", 1},  // "0" waits for its second digit
      {"30", 2},    // no school day so late: the cursor stays where "3" put it
      {"291", 1},   // a third digit starts a new day
      {"45", 3},    // no day 45: the 5th
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    type(c.typed);
    keys({'F', key::End});
    std::string grid;
    RunGrid(student, calendar, october, grid);
    EXPECT_EQ(grid.find('F'), static_cast<size_t>(c.day - 1));
  }
}

TEST_F(GridScreen, LayoutAndHighlightedDate) {
  keys({key::Right, key::End});
  std::string grid;
  RunGrid(student, calendar, october, grid);
  // "10/01" downwards in column 41, "10/04" in column 42.
  std::string col41, col42;
  for (int r = 7; r <= 11; ++r) {
    col41.push_back(static_cast<char>(TheScreen().at(41, r).ch));
    col42.push_back(static_cast<char>(TheScreen().at(42, r).ch));
  }
  EXPECT_EQ(col41, "10/01");
  EXPECT_EQ(col42, "10/04");
  EXPECT_EQ(TheScreen().at(41, 7).attr, StandardAttr());
  EXPECT_EQ(TheScreen().at(42, 9).attr, ErrorAttr());
  EXPECT_EQ(row(5).substr(41, 8), "KIM, LEE") << "centred between columns 41 and 51";
  EXPECT_EQ(row(16).substr(8, 63),
            "  - Normal Attendance [FULL]    F - Full Day Absence     [NONE]");
  EXPECT_EQ(row(2).substr(2, 31), "Use the Arrow Keys to position ");
  EXPECT_EQ(TheScreen().at(2, 2).attr, HelpAttr());
}

TEST_F(GridScreen, MonochromeHighlightsInHelpColours) {
  backend.setMonochrome(true);
  keys({key::End});
  std::string grid;
  RunGrid(student, calendar, october, grid);
  EXPECT_EQ(TheScreen().at(41, 7).attr, HelpAttr());
}

TEST_F(GridScreen, CaretOfTheLastDayOfA30DayGridIsCleared) {
  MonthRange days30{1, 30};
  for (int i = 0; i < 29; ++i) keys({key::Right});
  keys({key::Left, key::End});
  std::string grid;
  RunGrid(student, calendar, days30, grid);
  EXPECT_EQ(row(13).find('^'), 68u);
  EXPECT_EQ(row(13)[69], ' ');
}

}  // namespace
}  // namespace rq::test

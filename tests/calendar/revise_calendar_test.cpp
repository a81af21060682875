#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "calendar/calendar_procedures.h"
#include "calendar_fixtures.h"
#include "platform/console/console.h"
#include "platform/files/file_lock.h"
#include "platform/files/file_names.h"
#include "platform/console/keys.h"
#include "records/backups.h"

namespace rq::test {
namespace {

class ReviseCalendarTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    SchoolCalendarTable t = CalendarFrom(1993, 9, 1);
    t[5].setCode('H');
    WriteCalendarFile("FALL93.CAL", t);
    before = ReadFile("FALL93.CAL");
  }
  std::vector<int> rights(int n) { return std::vector<int>(static_cast<size_t>(n), key::Right); }
  std::string before;
};

TEST_F(ReviseCalendarTest, ACalendarAnotherCopyRevisesIsNotOpened) {
  FileLock otherCopy;
  ASSERT_EQ(otherCopy.lock("FALL93.CAL"), FileLock::Result::Held);
  keys({key::Space});  // the message; a given name then ends the revision
  ReviseCalendar("FALL93.CAL");
  type("F");
  keys({key::Enter, key::Space});  // picked in the browser: the message, back to it
  keys({key::Esc});
  ReviseCalendar("");
  EXPECT_EQ(backend.keysLeft(), 0u);
  EXPECT_TRUE(seenOnScreen(" File in use by another user - try again later "));
  EXPECT_FALSE(seenOnScreen("Input for "));
  EXPECT_EQ(ReadFile("FALL93.CAL"), before);

  otherCopy.unlock();
  keys({'h', key::Esc, 'Y'});
  ReviseCalendar("FALL93.CAL");
  EXPECT_EQ(CalendarInFile("FALL93.CAL")[1].codeChar(), 'H');
}

TEST_F(ReviseCalendarTest, ACalendarReplacedBeforeTheSaveIsLeftAsItWas) {
  const std::string theirs = EncodeCalendar(CalendarFrom(1994, 1, 3));
  BehindTheBack behind;
  behind.trigger = "Do you wish to save these changes to ";
  behind.action = [&] {
    WriteFile("THEIRS.TMP", theirs);
    // A rename that replaces on both systems (the C library's does not on Windows).
    std::error_code error;
    std::filesystem::rename("THEIRS.TMP", "FALL93.CAL", error);
    ASSERT_FALSE(error) << error.message();
  };
  SetDevices(behind);
  behind.pushKeys({'h', key::Esc, 'Y', key::Space});  // the save, and the message
  ReviseCalendar("FALL93.CAL");
  SetDevices(backend);
  EXPECT_EQ(behind.keysLeft(), 0u);
  EXPECT_TRUE(behind.seen(" File changed by another user - nothing changed "));
  EXPECT_EQ(ReadFile("FALL93.CAL"), theirs);
}

// Codes expected after a pass and a "Y" to the save question; entries not
// named keep their codes (space, and "H" on entry 5).
TEST_F(ReviseCalendarTest, EachRevisedDayIsJournalledAndTheCalendarBackedUp) {
  // Entry 1 becomes a holiday, entry 5's holiday a school day again.
  std::vector<int> k = {'h', key::Right, key::Right, key::Right, key::Space, key::Esc, 'Y'};
  keys(k);
  ReviseCalendar("FALL93.CAL");
  const SchoolCalendarTable t = CalendarInFile("FALL93.CAL");
  const std::string journal = ReadFile(".rq-journal.csv");
  // Dated as attendance.csv dates them.
  ASSERT_EQ(t[1].dateText(), "09/01/93");
  ASSERT_EQ(t[5].dateText(), "09/07/93");
  EXPECT_NE(journal.find(",calendar revision,FALL93.CAL,,,calendar code,1993-09-01, ,H\r\n"), std::string::npos)
      << journal;
  EXPECT_NE(journal.find(",calendar revision,FALL93.CAL,,,calendar code,1993-09-07,H, \r\n"), std::string::npos)
      << journal;
  EXPECT_EQ(std::count(journal.begin(), journal.end(), '\n'), 3);  // the header and two days
  EXPECT_EQ(ReadFile(".rq-backup/" + DayFolderName(std::time(nullptr)) + "/FALL93.CAL"), before);
}

TEST_F(ReviseCalendarTest, KeysChangeCodesAndPosition) {
  struct Case {
    const char* what;
    std::vector<int> keys;
    std::map<int, char> codes;
  };
  auto cat = [](std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  const Case cases[] = {
      {"lower-case h on entry 1", {'h', key::Esc}, {{1, 'H'}, {2, ' '}}},
      {"backspace and left on entry 1 stay there",
       {key::Backspace, key::Left, 'w', key::Esc}, {{1, 'W'}, {2, ' '}}},
      {"back after a code", {'k', key::Backspace, 'c', key::Esc}, {{1, 'C'}, {2, ' '}}},
      {"right passes over entry 5",
       {' ', ' ', ' ', ' ', key::Right, 'd', key::Esc}, {{5, 'H'}, {6, 'D'}}},
      {"other keys do nothing", {'A', '!', key::F1, key::Enter, 's', key::Esc},
       {{1, 'S'}, {2, ' '}}},
      {"a code on 253 ends the pass", cat(rights(252), {'S'}),
       {{252, ' '}, {253, 'S'}, {254, ' '}}},
      {"right on 253 ends the pass", cat(rights(252), {key::Right}), {{253, ' '}, {254, ' '}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFile("FALL93.CAL", before);
    keys(c.keys);
    keys({'Y'});
    ReviseCalendar("FALL93.CAL");
    EXPECT_EQ(backend.keysLeft(), 0u);
    const SchoolCalendarTable got = CalendarInFile("FALL93.CAL");
    const SchoolCalendarTable start = CalendarFrom(1993, 9, 1);
    for (int i = 1; i <= 255; ++i) {
      char want = i == 5 ? 'H' : start[i].codeChar();
      if (c.codes.count(i)) want = c.codes.at(i);
      ASSERT_EQ(got[i].codeChar(), want) << "entry " << i;
      ASSERT_EQ(got[i].dateText(), start[i].dateText());
    }
  }
}

// September 1993's weekdays: 09/27/93 is entry 19, 09/29/93 entry 21,
// 10/01/93 entry 23.
TEST_F(ReviseCalendarTest, ATypedDateGoesToItsEntry) {
  keys({'0', '9', '2', '9', 'h'});            // 09/29: a holiday
  keys({'9', '/', '2', '6', 'w'});            // a Sunday: the Monday after it
  keys({'1', '0', '/', '0', '1', '/', '9', '3', 'c'});
  keys({'3', '0', key::Right, '0', '9', '0', '1', 'k'});  // back to the first entry
  keys({key::Esc, 'Y', 'x'});  // 'x' at the screen after the save
  ReviseCalendar("FALL93.CAL");
  ReadKey();
  EXPECT_EQ(backend.keysLeft(), 0u);
  EXPECT_TRUE(seenOnScreen(" FALL93.CAL saved: 4 days changed "));
  const SchoolCalendarTable t = CalendarInFile("FALL93.CAL");
  EXPECT_EQ(t[21].codeChar(), 'H');
  EXPECT_EQ(t[19].codeChar(), 'W');
  EXPECT_EQ(t[23].codeChar(), 'C');
  EXPECT_EQ(t[1].codeChar(), 'K');
  for (int i : {2, 18, 20, 22, 24}) EXPECT_EQ(t[i].codeChar(), ' ') << i;
  // Each date with its weekday, and the counts as the calendar stands.
  EXPECT_TRUE(seenOnScreen(" Input code for 09/29/93   Wednesday"));
  EXPECT_TRUE(seenOnScreen(" Input code for 09/27/93   Monday   "));
  EXPECT_TRUE(seenOnScreen("253 school days, 0 half days, 1 holidays"));
  EXPECT_TRUE(seenOnScreen("252 school days, 0 half days, 2 holidays"));
  EXPECT_TRUE(seenOnScreen("250 school days, 0 half days, 2 holidays"));
}

TEST_F(ReviseCalendarTest, EndOfSchoolFillsToTheEnd) {
  for (int entry : {170, 253}) {
    SCOPED_TRACE(entry);
    WriteFile("FALL93.CAL", before);
    keys(rights(entry - 1));
    keys({'e', 'Y'});  // the pass ends at once; "Y" answers the save question
    ReviseCalendar("FALL93.CAL");
    EXPECT_EQ(backend.keysLeft(), 0u);
    const SchoolCalendarTable t = CalendarInFile("FALL93.CAL");
    for (int i = 1; i < entry; ++i) ASSERT_EQ(t[i].codeChar(), i == 5 ? 'H' : ' ') << i;
    for (int i = entry; i <= 255; ++i) ASSERT_EQ(t[i].codeChar(), 'E') << i;
    // Entry 255 gets the code but keeps its empty date.
    EXPECT_EQ(t[255].date.length, 0);
  }
}

TEST_F(ReviseCalendarTest, DecliningTheSaveLeavesTheFileAsItWas) {
  for (int answer : {int{'N'}, int{'n'}, key::Esc}) {
    SCOPED_TRACE(answer);
    keys({'w', 'h'});
    keys(rights(160));
    keys({'E', answer});
    ReviseCalendar("FALL93.CAL");
    EXPECT_EQ(ReadFile("FALL93.CAL"), before);
  }
}

TEST_F(ReviseCalendarTest, CodePausesAndTheScreen) {
  keys({'h', key::Right, key::Esc, key::Enter});  // Enter takes the offered "Y"
  ReviseCalendar("FALL93.CAL");
  EXPECT_EQ(CalendarInFile("FALL93.CAL")[1].codeChar(), 'H');
  // One 200 ms pause for the one code typed.
  EXPECT_EQ(std::count(backend.pauses().begin(), backend.pauses().end(), 200), 1);

  const auto& screens = backend.screensAtKeys();
  ASSERT_GE(screens.size(), 4u);
  auto rowOf = [](const std::string& s, int r) { return s.substr((r - 1) * 81, 80); };
  const std::string first = screens[0];
  EXPECT_EQ(rowOf(first, 5).substr(24, 26), " Input code for 09/01/93  ");
  EXPECT_NE(rowOf(first, 3).find("Input for FALL93.CAL"), std::string::npos);
  EXPECT_NE(rowOf(first, 9).find("Valid Master Calendar Codes"), std::string::npos);
  EXPECT_EQ(rowOf(first, 12).substr(3, 61),
            "' '  - Valid School Day (use space bar to overwrite old code)");
  EXPECT_EQ(rowOf(first, 22).substr(3, 57),
            " Press ESC when finished or to quit editing this calendar");
  // After the code: entry 2, then entry 3 after Right.
  EXPECT_EQ(rowOf(screens[1], 5).substr(24, 26), " Input code for 09/02/93  ");
  EXPECT_EQ(rowOf(screens[2], 5).substr(24, 26), " Input code for 09/03/93  ");
  EXPECT_NE(screens[3].find("Do you wish to save these changes to FALL93.CAL? Y"),
            std::string::npos);
}

TEST_F(ReviseCalendarTest, PickedFromTheBrowserOrNotAtAll) {
  keys({key::Esc});
  ReviseCalendar("");
  EXPECT_EQ(ReadFile("FALL93.CAL"), before);

  keys({'F', key::Enter, 'c', key::Esc, 'Y'});
  ReviseCalendar("");
  EXPECT_EQ(CalendarInFile("FALL93.CAL")[1].codeChar(), 'C');
  EXPECT_TRUE(seenOnScreen(" Select Calendar to Revise "));
}

// Started in a folder whose path is 60 characters long, the full name of
// the calendar fits neither the title box nor the save question: it is
// shortened from the left, the frame stays whole and the answer field
// stays on the screen.
TEST_F(ReviseCalendarTest, ALongFolderKeepsTheTitleInsideItsBoxAndTheAnswerOnScreen) {
  const std::string folder = JoinPath(dir, std::string(59 - dir.size(), 'd'));
  ASSERT_EQ(folder.size(), 60u);
  ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
  ASSERT_EQ(::chdir(folder.c_str()), 0);
  WriteFile("FALL93.CAL", before);
  backend.keepScreens(true);
  keys({'F', key::Enter, key::Esc, 'N'});
  ReviseCalendar("");
  EXPECT_EQ(backend.keysLeft(), 0u);
  EXPECT_EQ(ReadFile("FALL93.CAL"), before);

  const auto& screens = backend.screensAtKeys();
  ASSERT_GE(screens.size(), 2u);
  auto rowOf = [](const std::string& screen, int r) {
    return screen.substr(static_cast<size_t>(r - 1) * 81, 80);
  };
  const std::string title = rowOf(screens[screens.size() - 2], 3);
  EXPECT_EQ(title[5], '\xB3') << title;   // the frame at columns 6 and 74
  EXPECT_EQ(title[73], '\xB3') << title;
  EXPECT_NE(title.find("Input for ..."), std::string::npos) << title;
  EXPECT_NE(title.find(JoinPath("d", "FALL93.CAL\xB3")), std::string::npos) << title;

  const std::string question = rowOf(screens.back(), 12);
  EXPECT_EQ(question.substr(6), "Do you wish to save these changes to ..." +
                                    JoinPath(folder, "FALL93.CAL").substr(folder.size() - 20) + "? Y")
      << question;
}

}  // namespace
}  // namespace rq::test

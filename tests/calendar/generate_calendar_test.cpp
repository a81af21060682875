/*
 * Drives calendar generation from a script of keys and checks the file it leaves, the messages on
 * the way and the hand-over to the revision editor. Keys are queued first, then the procedure runs
 * through them in one call: name, year, month, day, and at the end the editor's Esc and save
 * answer. A key too many or too few shifts all later answers, so each refusal needs its own key to
 * clear it. The last tests make writing fail and check that no half-made or changed calendar
 * remains.
 */
#include <gtest/gtest.h>

#include "calendar/calendar_procedures.h"
#include "calendar_fixtures.h"
#include "platform/files/replacing_save.h"
#include "support/file_writers.h"
#include "platform/files/folders.h"
#include "platform/console/keys.h"

namespace rq::test {
namespace {

class GenerateCalendarTest : public ScreenTest {
 protected:
  // Name, year, month (by letter jumps from Jan) and the typed day keys;
  // the revision editor is then left with Esc and no save.
  void generate(const std::string& year, const std::vector<int>& monthKeys,
                const std::vector<int>& dayKeys) {
    // The day keys must end on an accepted weekday, because the Esc and N queued after them are
    // meant for the editor.
    type("FALL93");
    keys({key::Enter});
    type(year);
    keys({key::Enter});
    keys(monthKeys);
    keys({key::Enter});
    keys(dayKeys);
    keys({key::Esc, 'N'});
    GenerateCalendar();
  }
  // Counts recorded screens that hold the text, not how often it was drawn; a message still
  // standing at the next key would count again.
  int timesSeen(const std::string& text) const {
    int n = 0;
    for (const auto& s : backend.screensAtKeys())
      if (s.find(text) != std::string::npos) ++n;
    return n;
  }
};

TEST_F(GenerateCalendarTest, SeptemberFirst1993) {
  generate("1993", {'S'}, {'1', key::Enter});
  ASSERT_TRUE(Exists("FALL93.CAL"));
  const std::string bytes = ReadFile("FALL93.CAL");
  ASSERT_EQ(bytes.size(), 255u * 11);
  const SchoolCalendarTable t = CalendarInFile("FALL93.CAL");
  EXPECT_EQ(t[1].dateText(), "09/01/93");
  EXPECT_EQ(t[3].dateText(), "09/03/93");
  EXPECT_EQ(t[4].dateText(), "09/06/93");
  // 253 weekdays after entry 1: 250 are fifty weeks, to Wednesday 17 August, and three more reach
  // Monday the 22nd.
  EXPECT_EQ(t[254].dateText(), "08/22/94");
  for (int i = 1; i <= 254; ++i) {
    ASSERT_EQ(t[i].code.length, 1) << i;
    ASSERT_EQ(t[i].codeChar(), ' ') << i;
  }
  // Entry 255 holds nothing: eleven zero bytes.
  EXPECT_EQ(bytes.substr(254 * 11), std::string(11, '\0'));
  EXPECT_TRUE(seenOnScreen(" What year are you creating a calendar for ?  "));
  EXPECT_TRUE(seenOnScreen(" What day of Sep starts the year? "));
  // The revision editor got the new file.
  EXPECT_TRUE(seenOnScreen("Input for FALL93.CAL"));
  // The search starts at a comma, so the fields before the procedure's name are left unchecked.
  EXPECT_NE(ReadFile(".rq-journal.csv").find(",calendar generation,FALL93.CAL,,,file,,,FALL93.CAL\r\n"),
            std::string::npos);
}

TEST_F(GenerateCalendarTest, WeekendStartsAreRefusedUntilAWeekday) {
  // 4 and 5 September 1993 are a Saturday and a Sunday; any key clears the
  // message, and the field then offers the last number typed.
  generate("1993", {'S'},
           {'4', key::Enter, 'x', '5', key::Enter, 'x', '6', key::Enter});
  EXPECT_EQ(timesSeen(" This date is not a week day - No calendar created, try again! "), 2);
  EXPECT_EQ(CalendarInFile("FALL93.CAL")[1].dateText(), "09/06/93");
}

TEST_F(GenerateCalendarTest, DayPromptEscGoesOnWithTheNumberShown) {
  // 1 November 1993 is a Monday; Esc at the first prompt takes the 1 shown.
  generate("1993", {'N'}, {key::Esc});
  EXPECT_EQ(CalendarInFile("FALL93.CAL")[1].dateText(), "11/01/93");
}

TEST_F(GenerateCalendarTest, StartDatesRollOnAndCrossTheCentury) {
  struct Case {
    const char* year;
    std::vector<int> month;
    std::vector<int> day;
    std::map<int, std::string> dates;
  };
  const Case cases[] = {
      // 31 September is 1 October, a Friday.
      {"1993", {'S'}, {'3', '1', key::Enter}, {{1, "10/01/93"}, {2, "10/04/93"}}},
      // Friday 31 December 1999, then Monday 3 January 2000.
      {"1999", {'D'}, {'3', '1', key::Enter}, {{1, "12/31/99"}, {2, "01/03/00"}}},
      {"2100", {'S'}, {'1', key::Enter}, {{1, "09/01/00"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.year);
    generate(c.year, c.month, c.day);
    const SchoolCalendarTable t = CalendarInFile("FALL93.CAL");
    for (const auto& [entry, text] : c.dates) EXPECT_EQ(t[entry].dateText(), text) << entry;
    // Every case uses the same name, so the next one must find it free.
    ASSERT_EQ(::remove("FALL93.CAL"), 0);
  }
}

TEST_F(GenerateCalendarTest, YearOutsideTheRangeIsAskedAgain) {
  // Keys are queued by hand, since generate() has no place for refused years. 1992 and 2101 lie
  // one outside each end of the range.
  type("FALL93");
  keys({key::Enter});
  type("1992");
  keys({key::Enter, 'x'});
  type("2101");
  keys({key::Enter, 'x'});
  type("1993");
  keys({key::Enter, 'S', key::Enter, '1', key::Enter, key::Esc, 'N'});
  GenerateCalendar();
  EXPECT_EQ(timesSeen("Error value must be in the range 1993 to 2100 - press any key to resume"),
            2);
  EXPECT_EQ(CalendarInFile("FALL93.CAL")[1].dateText(), "09/01/93");
}

TEST_F(GenerateCalendarTest, EscBeforeTheDayWritesNothing) {
  const std::vector<std::vector<int>> runs = {
      {key::Esc},                                         // at the name
      {'F', 'A', 'L', 'L', key::Enter, key::Esc},         // at the year
      {'F', 'A', 'L', 'L', key::Enter, '1', '9', '9', '3', key::Enter, key::Esc},  // at the month
  };
  for (const auto& run : runs) {
    keys(run);
    GenerateCalendar();
    // An empty queue shows that the run got as far as its Esc, and keeps leftovers out of the next
    // run.
    EXPECT_EQ(backend.keysLeft(), 0u);
    EXPECT_TRUE(FindFiles("*.*").empty());
  }
}

}  // namespace
}  // namespace rq::test

namespace rq::test {
namespace {

class FailedCalendarWriteTest : public ScreenTest {};

TEST_F(FailedCalendarWriteTest, GenerationStopsWithoutARevisionOfNothing) {
  FailingWrites failing;
  type("FALL93");
  keys({key::Enter});
  type("1993");
  // No Esc and N follow, as the editor must not open after a failed write.
  keys({key::Enter, 'S', key::Enter, '1', key::Enter, 'x'});  // 'x' clears the error
  GenerateCalendar();
  EXPECT_EQ(backend.keysLeft(), 0u);
  EXPECT_TRUE(seenOnScreen(" Error writing file - nothing changed "));
  EXPECT_FALSE(seenOnScreen("Valid Master Calendar Codes"));
  EXPECT_FALSE(Exists("FALL93.CAL"));
}

TEST_F(FailedCalendarWriteTest, RevisionSaveLeavesTheOldFileWhole) {
  WriteCalendarFile("FALL93.CAL", CalendarFrom(1993, 9, 1));
  const std::string before = ReadFile("FALL93.CAL");
  // Made only after the old calendar is written and its bytes are kept for comparison.
  FailingWrites failing;
  // The h changes the first day, so a save that went through would alter the bytes.
  keys({'h', key::Esc, 'Y', 'x'});
  ReviseCalendar("FALL93.CAL");
  EXPECT_TRUE(seenOnScreen(" Error writing file - nothing changed "));
  EXPECT_EQ(ReadFile("FALL93.CAL"), before);
}

}  // namespace
}  // namespace rq::test

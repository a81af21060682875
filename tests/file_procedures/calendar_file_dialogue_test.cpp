/*
 * Checks that a school calendar passes unchanged between its file of eleven-byte records and the
 * 255-entry table in memory. ReadCalendar fills the table from entry 1, empties what the file does
 * not reach, and stops with a RunTimeStop at a record cut short; WriteCalendar sends the whole
 * table out. Tests that expect a message queue its Enter before the call, since a message with no
 * key left ends the test.
 */
#include "file_procedures/data_file_dialogue.h"

#include <sys/stat.h>

#include "data/data_fixtures.h"
#include "platform/console/keys.h"
#include "platform/program/run_time_error.h"
#include "support/file_writers.h"
#include "support/test_support.h"

namespace rq {
namespace {

using test::CalendarRecord;
using test::CalendarRecords;
using test::ReadFile;
using test::WriteFile;

class CalendarFileTest : public test::ScreenTest {
 protected:
  // Marks every entry so a test can tell which ones a read replaced.
  void fillWithMarker() {
    for (int i = 1; i <= kCalendarEntries; ++i) {
      table[i].date.set("OLD");
      table[i].setCode('W');
    }
  }
  SchoolCalendarTable table;
};

TEST_F(CalendarFileTest, ReadThenWriteKeepsEveryByteIncludingInsignificantOnes) {
  std::string bytes;
  for (int i = 1; i <= kCalendarEntries; ++i) {
    // A length of 0 hides the characters after it: entry 3 reads as no date and no code, yet
    // JUNK1234 and Q stay in the table and must go back out.
    if (i % 3 == 0)
      bytes += CalendarRecord(0, "JUNK1234", 0, 'Q');  // no date, no code, junk left behind
    else if (i % 3 == 1)
      bytes += CalendarRecord(8, "09/07/93", 1, 'H');
    else
      bytes += CalendarRecord(5, "10/05/93", 1, ' ');  // short date with tail bytes kept
  }
  WriteFile("FALL93.CAL", bytes);

  ASSERT_TRUE(ReadCalendar("FALL93.CAL", table));
  EXPECT_EQ(table[1].dateText(), "09/07/93");
  EXPECT_EQ(table[1].codeChar(), 'H');
  EXPECT_EQ(table[2].dateText(), "10/05");
  EXPECT_EQ(table[3].dateText(), "");
  EXPECT_EQ(table[3].codeChar(), '\0');

  ASSERT_EQ(WriteCalendar("COPY.CAL", table, "calendar revision", {}), 0);
  EXPECT_TRUE(ReadFile("COPY.CAL") == bytes);
}

TEST_F(CalendarFileTest, UnfilledEntryOfAZeroedTableIsElevenZeroBytes) {
  // Stops one short of the last entry, so the file shows that a write covers all 255 and that
  // record 255, from byte 2794 on, is zeros.
  for (int i = 1; i <= 254; ++i) {
    table[i].date.set("09/01/93");
    table[i].setCode(' ');
  }
  ASSERT_EQ(WriteCalendar("NEW.CAL", table, "calendar revision", {}), 0);
  std::string bytes = ReadFile("NEW.CAL");
  ASSERT_EQ(bytes.size(), 255u * 11u);
  EXPECT_EQ(bytes.substr(254 * 11), std::string(11, '\0'));
  EXPECT_EQ(bytes.substr(0, 11), CalendarRecord(8, "09/01/93", 1, ' '));
}

TEST_F(CalendarFileTest, RecordsReadInOrderAndTheRestEmptied) {
  struct Case {
    const char* what;
    int records;
    int extraBytes;  // a partial last record
    int expectRead;
    bool expectStop;
  };
  const Case cases[] = {
      {"zero length", 0, 0, 0, false},
      {"100 records", 100, 0, 100, false},
      {"255 records", 255, 0, 255, false},
      {"300 records: the rest is not read", 300, 0, 255, false},
      {"100 and a partial one", 100, 5, 100, true},
      {"only a partial one", 0, 10, 0, true},
      {"past 255 a partial record is never reached", 300, 5, 255, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fillWithMarker();
    // With 100 records and 5 extra bytes the file is 1105 bytes long and ends inside record 101.
    WriteFile("T.CAL", CalendarRecords(c.records) + std::string(c.extraBytes, 'x'));
    if (c.expectStop) {
      try {
        (void)ReadCalendar("T.CAL", table);
        // ADD_FAILURE notes the miss without leaving the test, so the entry check below still
        // runs, and the remaining cases too.
        ADD_FAILURE() << "no run-time error";
      } catch (const RunTimeStop& stop) {
        EXPECT_EQ(stop.code, 100);
      }
    } else {
      // No keys are given: any message would end the test with KeysExhausted.
      EXPECT_TRUE(ReadCalendar("T.CAL", table));
    }
    // Runs after a stop too: the whole records before the partial one are in the table, and the
    // entries after them are emptied, not left at OLD.
    for (int i = 1; i <= kCalendarEntries; ++i) {
      const CalendarEntry& e = table[i];
      if (i <= c.expectRead)
        ASSERT_EQ(e.date.length, 8) << "entry " << i;
      else
        ASSERT_TRUE(e == CalendarEntry{}) << "entry " << i;
    }
  }
}

TEST_F(CalendarFileTest, MissingOrReadOnlyFileLeavesTableAndSaysSo) {
  // The file is complete, so only its read-only mode makes the read fail, with the same message as
  // a missing name.
  WriteFile("LOCKED.CAL", CalendarRecords(255));
  ::chmod("LOCKED.CAL", 0444);
  for (const char* name : {"NONE.CAL", "LOCKED.CAL"}) {
    SCOPED_TRACE(name);
    fillWithMarker();
    keys({key::Enter});
    EXPECT_FALSE(ReadCalendar(name, table));
    EXPECT_TRUE(test::SeenAt(backend, 31, 12, "No such file found"));
    EXPECT_EQ(table[1].dateText(), "OLD");
    EXPECT_EQ(table[255].codeChar(), 'W');
  }
}

TEST_F(CalendarFileTest, NameIsFoundInAnyCase) {
  WriteFile("fall93.cal", CalendarRecords(3));
  EXPECT_TRUE(ReadCalendar("FALL93.CAL", table));
  EXPECT_EQ(table[3].dateText(), "09/03/93");
}

TEST_F(CalendarFileTest, LengthByteAboveCapacityReadsAsCapacity) {
  // 200 exceeds the eight characters a date holds, and 7 the one a code holds; each then reads as
  // its full field.
  WriteFile("BAD.CAL", CalendarRecord(200, "09/01/93", 7, 'H'));
  ASSERT_TRUE(ReadCalendar("BAD.CAL", table));
  EXPECT_EQ(table[1].dateText(), "09/01/93");
  EXPECT_EQ(table[1].code.str(), "H");
  // The damaged length bytes are what the table holds, so they go back out.
  ASSERT_EQ(WriteCalendar("BAD.CAL", table, "calendar revision", {}), 0);
  EXPECT_TRUE(ReadFile("BAD.CAL").substr(0, 11) == CalendarRecord(200, "09/01/93", 7, 'H'));
}

TEST_F(CalendarFileTest, FailedWriteKeepsOldFileAndSaysSo) {
  std::string old = CalendarRecords(255);
  WriteFile("FALL93.CAL", old);
  // Makes the table differ from the file, so a write that got through would show.
  table[1].date.set("01/01/99");
  test::FailingWrites failing;
  keys({key::Enter});
  EXPECT_NE(WriteCalendar("FALL93.CAL", table, "calendar revision", {}), 0);
  EXPECT_EQ(failing.calls(), 1);
  EXPECT_TRUE(ReadFile("FALL93.CAL") == old);
  EXPECT_TRUE(seenOnScreen(" Error writing file - nothing changed "));
}

}  // namespace
}  // namespace rq

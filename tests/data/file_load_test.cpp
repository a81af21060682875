// The silent loaders: every status a class file or calendar can give, and
// which files each access takes, with nothing drawn on the screen.
#include <sys/stat.h>

#include "data/calendar_file.h"
#include "data/class_file.h"
#include "data_fixtures.h"
#include "support/test_support.h"

namespace rq {
namespace {

using test::CalendarRecords;
using test::StudentRecordBytes;
using test::WriteFile;

// The number in each last name tells the records apart, so a test can see whether slot 1 really
// holds the file's first record.
std::string ClassRecords(int n) {
  std::string out;
  for (int i = 1; i <= n; ++i) out += StudentRecordBytes("ANN", "LEE" + std::to_string(i), "F");
  return out;
}

TEST(ClassFileRules, StatusAndRecordsOfEachLength) {
  struct Case {
    const char* what;
    std::string bytes;
    LoadResult result;
    int records;
    bool slotOneKept;  // slot 1 holds the file's first record afterwards
  };
  // A wrong number of whole records discards them all, while stray bytes after the last whole
  // record give PartialRecord and keep what was read. The count is that of the whole records in
  // the file, so it can be 51 for a roster of 50.
  const Case cases[] = {
      {"a whole class", ClassRecords(50), LoadResult::Read, 50, true},
      {"empty", "", LoadResult::Incomplete, 0, false},
      {"one short", ClassRecords(49), LoadResult::Incomplete, 49, false},
      {"one more", ClassRecords(51), LoadResult::Incomplete, 51, false},
      {"a partial record after 49", ClassRecords(49) + "xx", LoadResult::PartialRecord, 49, true},
      {"a partial record after 50", ClassRecords(50) + "x", LoadResult::PartialRecord, 50, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClassRosterTable roster;
    FileLoad load = DecodeClassBytes(c.bytes, roster);
    EXPECT_EQ(load.result, c.result);
    EXPECT_EQ(load.records, c.records);
    EXPECT_EQ(roster.RecordCount, c.records);
    EXPECT_EQ(roster[1].lastName.str() == "LEE1", c.slotOneKept);
    if (c.result == LoadResult::Incomplete) {
      // With 51 records the file did have a record for slot 50, so a blank there shows the roster
      // was cleared and not just left short.
      EXPECT_EQ(roster[50], BlankStudent());
    }
  }
}

class FileLoadTest : public test::ScreenTest {};

TEST_F(FileLoadTest, AccessDecidesWhetherAReadOnlyFileIsTaken) {
  WriteFile("SMITH.GR1", ClassRecords(50));
  WriteFile("SMITH.CR1", CalendarRecords(20));
  ::chmod("SMITH.GR1", 0444);
  ::chmod("SMITH.CR1", 0444);
  for (LoadAccess access : {LoadAccess::ReadWrite, LoadAccess::ReadOnly}) {
    SCOPED_TRACE(access == LoadAccess::ReadOnly ? "read-only" : "read-write");
    // A file without write permission is reported as NotFound under ReadWrite, the same result as
    // for a missing name.
    const LoadResult expected = access == LoadAccess::ReadOnly ? LoadResult::Read : LoadResult::NotFound;
    ClassRosterTable roster;
    SchoolCalendarTable calendar;
    EXPECT_EQ(LoadClassFile("SMITH.GR1", roster, access).result, expected);
    // The lower-case name must find SMITH.CR1. Twenty records are enough for Read here, since a
    // calendar, unlike a class, needs no fixed count.
    FileLoad cal = LoadCalendarFile("smith.cr1", calendar, access);
    EXPECT_EQ(cal.result, expected);
    EXPECT_EQ(cal.records, access == LoadAccess::ReadOnly ? 20 : 0);
    EXPECT_EQ(LoadClassFile("NOBODY.GR1", roster, access).result, LoadResult::NotFound);
  }
  // The loaders draw nothing: no message, no waiting box.
  EXPECT_EQ(screenText().find_first_not_of(" \n"), std::string::npos);
}

TEST_F(FileLoadTest, CalendarPartialRecordKeepsTheWholeOnesAndEmptiesTheRest) {
  WriteFile("T.CAL", CalendarRecords(3) + "xyz");
  SchoolCalendarTable table;
  // Filling every entry first means a blank entry 4 can only come from the load, not from a table
  // that started empty.
  for (int i = 1; i <= kCalendarEntries; ++i) table[i].date.set("OLD");
  FileLoad load = LoadCalendarFile("T.CAL", table);
  EXPECT_EQ(load.result, LoadResult::PartialRecord);
  EXPECT_EQ(load.records, 3);
  EXPECT_EQ(table[3].dateText(), "09/03/93");
  EXPECT_TRUE(table[4] == CalendarEntry{});
}

}  // namespace
}  // namespace rq

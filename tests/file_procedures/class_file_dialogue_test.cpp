/*
 * Checks how a class file of fifty fixed-size student records is read into a roster and written
 * back. ReadClass sets the slots and RecordCount together, and WriteClass goes by that count, up
 * to fifty, so what a read leaves behind shapes the next write. A file with too few or too many
 * whole records comes back as Incomplete with a blanked roster, a missing one changes nothing, and
 * a record cut short stops the program.
 */
#include "file_procedures/data_file_dialogue.h"

#include <algorithm>

#include "data/data_fixtures.h"
#include "platform/console/keys.h"
#include "platform/program/run_time_error.h"
#include "support/file_writers.h"
#include "support/test_support.h"

namespace rq {
namespace {

using test::FieldBytes;
using test::ReadFile;
using test::StudentRecordBytes;
using test::WriteFile;

std::string ClassBytesOfRecords(int records) {
  std::string out;
  // The names carry the record's number, so a record in the wrong slot would show; the one day
  // code is an E on day 255, the last place.
  for (int i = 1; i <= records; ++i)
    out += StudentRecordBytes("ANN" + std::to_string(i), "LEE" + std::to_string(i),
                         std::string(254, ' ') + "E", static_cast<char>('a' + i % 26));
  return out;
}

// Blank here means spaces to each field's full width, not length zero; ReadClass leaves every slot
// like this after an incomplete file.
StudentRecord EmptyStudentRecord() {
  StudentRecord r;
  r.firstName.set(std::string(15, ' '));
  r.lastName.set(std::string(25, ' '));
  r.sex.set(" ");
  r.street.set(std::string(30, ' '));
  r.city.set(std::string(20, ' '));
  r.busRoute.set(std::string(25, ' '));
  r.phonePrefix.set("   ");
  r.phoneNumber.set("    ");
  r.attendanceCode.set(" ");
  r.parentName.set(std::string(20, ' '));
  r.dayCodes.set(std::string(255, ' '));
  return r;
}

class ClassFileTest : public test::ScreenTest {
 protected:
  ClassRosterTable roster;
};

TEST_F(ClassFileTest, CompleteFileReadsAndWritesBackIdentical) {
  std::string bytes = ClassBytesOfRecords(50);
  WriteFile("SMITH.GR1", bytes);
  EXPECT_EQ(ReadClass("SMITH.GR1", roster), ReadClassResult::Read);
  EXPECT_EQ(roster.RecordCount, 50);
  EXPECT_EQ(roster[50].lastName.str(), "LEE50");
  EXPECT_EQ(roster[1].dayCode(255), 'E');

  ASSERT_EQ(WriteClass("SMITH.GR1", roster, "weekly update", {}), 0);
  EXPECT_TRUE(ReadFile("SMITH.GR1") == bytes);
}

TEST_F(ClassFileTest, IncompleteFileBlanksRosterAndKeepsCount) {
  // 0, 1 and 49 come back as RecordCount unchanged, while 51 and 60 both give 51.
  for (int records : {0, 1, 49, 51, 60}) {
    SCOPED_TRACE(records);
    roster[1].lastName.set("KEPT");
    WriteFile("SMITH.GR1", ClassBytesOfRecords(records));
    // Two messages are shown, each taking its own Enter; keysLeft below proves that no key was
    // left over.
    keys({key::Enter, key::Enter});
    EXPECT_EQ(ReadClass("SMITH.GR1", roster), ReadClassResult::Incomplete);
    // A longer file is read no further than one record past a whole class.
    EXPECT_EQ(roster.RecordCount, std::min(records, kRosterSlots + 1));
    EXPECT_TRUE(test::SeenAt(backend, 29, 12, "Incomplete File Found!"));
    EXPECT_TRUE(test::SeenAt(backend, 27, 12, "Retrieve File From Backup!"));
    EXPECT_EQ(backend.keysLeft(), 0u);
    for (int i = 1; i <= kRosterSlots; ++i) ASSERT_EQ(roster[i], EmptyStudentRecord()) << i;
  }
}

TEST_F(ClassFileTest, WriteAfterALongIncompleteFileWritesOnlyTheFiftySlots) {
  WriteFile("BIG.GR1", ClassBytesOfRecords(51));
  keys({key::Enter, key::Enter});
  ASSERT_EQ(ReadClass("BIG.GR1", roster), ReadClassResult::Incomplete);
  // The count now exceeds the fifty slots, so a write that went by it alone would run past the
  // last one.
  ASSERT_EQ(roster.RecordCount, 51);
  ASSERT_EQ(WriteClass("BIG.GR1", roster, "weekly update", {}), 0);
  std::string blanks;
  for (int i = 0; i < 50; ++i) blanks += EncodeStudent(EmptyStudentRecord());
  EXPECT_TRUE(ReadFile("BIG.GR1") == blanks);
}

TEST_F(ClassFileTest, PartialRecordIsReadError) {
  // The 200 extra bytes are fewer than one record, whose day codes alone take 255, so the fiftieth
  // is cut short.
  WriteFile("SMITH.GR1", ClassBytesOfRecords(49) + std::string(200, 'x'));
  try {
    (void)ReadClass("SMITH.GR1", roster);
    FAIL() << "no run-time error";
  } catch (const RunTimeStop& stop) {
    EXPECT_EQ(stop.code, 100);
  }
}

TEST_F(ClassFileTest, MissingFileLeavesRosterAndCount) {
  roster[3].lastName.set("KEPT");
  roster.RecordCount = 17;
  keys({key::Enter});
  EXPECT_EQ(ReadClass("NOBODY.GR1", roster), ReadClassResult::NotFound);
  EXPECT_TRUE(test::SeenAt(backend, 31, 12, "No such file found"));
  EXPECT_EQ(roster[3].lastName.str(), "KEPT");
  EXPECT_EQ(roster.RecordCount, 17);
}

TEST_F(ClassFileTest, WriteGoesThroughSlotsOneToRecordCount) {
  BlankRoster(roster);
  roster[1].lastName.set("ONE");
  // Slot 2 is blank but within the count, so it is written too; slots 3 to 50 are not.
  roster.RecordCount = 2;
  ASSERT_EQ(WriteClass("TWO.GR1", roster, "weekly update", {}), 0);
  EXPECT_TRUE(ReadFile("TWO.GR1") == EncodeStudent(roster[1]) + EncodeStudent(roster[2]));
}

TEST_F(ClassFileTest, FailedWriteKeepsOldFileAndReportsStatus) {
  std::string old = ClassBytesOfRecords(50);
  WriteFile("SMITH.GR1", old);
  BlankRoster(roster);
  roster.RecordCount = 50;
  test::FailingWrites failing;
  keys({key::Enter});
  EXPECT_NE(WriteClass("SMITH.GR1", roster, "weekly update", {}), 0);
  EXPECT_TRUE(ReadFile("SMITH.GR1") == old);
  EXPECT_TRUE(seenOnScreen(" Error writing file - nothing changed "));
}

}  // namespace
}  // namespace rq

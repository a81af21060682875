/*
 * Runs five attendance procedures against the same short class file and checks that each gives up
 * in the same orderly way. Every pass of the loop puts the file back and queues the keys before it
 * calls the procedure, which takes its input from that queue.
 */
#include <gtest/gtest.h>

#include <string>

#include "attendance/attendance_procedures.h"
#include "flow_support.h"

namespace rq::test {
namespace {

void TransferInFlow() { TransferStudent(TransferDirection::In); }

using IncompleteClass = AttendanceFlow;

// A class file of 49 records: the reader's two messages, then each
// procedure's own closing message, and the procedure ends without writing.
TEST_F(IncompleteClass, EveryProcedureAbortsWithItsMessage) {
  struct Case {
    const char* name;
    void (*procedure)();
    bool monthFirst;
    int col;
    const char* text;
  };
  const Case cases[] = {
      {"weekly update", NormalUpdate, true, 27, " Corrupt File - Aborting Process "},
      {"student data", UpdateStudentData, false, 22, " Corrupt File - Process Aborting "},
      {"transfer", TransferInFlow, false, 23, " Corrupt File - Process Aborting "},
      {"class list", PrintClassList, false, 23, " Corrupt File - Process Aborting "},
      {"student list", PrintStudentData, false, 23, " Corrupt File - Process Aborting "},
  };
  writeCalendar(WeekdayCalendar());
  const std::string bytes = ClassBytes(NewClass(), 49);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile(kClass, bytes);
    if (c.monthFirst) keys({key::Enter});
    pickGr1AndClass();
    // One Space for each message. keysLeft() comes down to 0 only if the procedure stopped at all
    // three.
    keys({key::Space, key::Space, key::Space});
    c.procedure();
    EXPECT_EQ(backend.keysLeft(), 0u);
    EXPECT_TRUE(seenAt(c.col, 12, c.text));
    EXPECT_EQ(ReadFile(kClass), bytes);
  }
  // Checked once after the loop, so it holds for all five, the two printing procedures included.
  EXPECT_EQ(printer->bytes, "");
}

}  // namespace
}  // namespace rq::test

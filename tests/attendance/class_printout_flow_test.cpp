/*
 * Runs the two printout procedures from the class picker to the printer and back, with queued keys
 * and a class file on disk. The tests compare the bytes the printer received and check that
 * nothing is printed when the printer is off line or the class is missing.
 */
#include <gtest/gtest.h>

#include <string>

#include "attendance/attendance_procedures.h"
#include "file_procedures/data_file_dialogue.h"
#include "flow_support.h"

namespace rq::test {
namespace {

class PrintoutFlow : public AttendanceFlow {
 protected:
  void SetUp() override {
    AttendanceFlow::SetUp();
    ClassRosterTable c = NewClass();
    // Slot 2 is the one in use, so the student lines expected below start with " 2".
    c[2] = NamedStudent("ORTIZ", "EVA");
    writeClass(c);
  }
};

TEST_F(PrintoutFlow, EachPrintoutEndsWithFormFeed) {
  struct Case {
    void (*procedure)();
    const char* heading;
    const char* studentLine;
  };
  const Case cases[] = {
      {PrintClassList, "Attendance List for SMITH.GR1 for week of ____/____\r\n",
       " 2 ORTIZ, EVA                         M |"},
      {PrintStudentData, "Student Data List for SMITH.GR1\r\n", " 2 ORTIZ,"},
  };
  for (const Case& c : cases) {
    printer->bytes.clear();
    pickGr1AndClass();
    keys({key::Esc});  // the class picker after printing
    c.procedure();
    // No key left over means the Esc was read, so the procedure came back to the picker after
    // printing.
    EXPECT_EQ(backend.keysLeft(), 0u) << "back at the class picker after printing";
    EXPECT_EQ(printer->bytes.rfind("                        Rollquill V1.04a\r\n", 0), 0u);
    EXPECT_NE(printer->bytes.find(c.heading), std::string::npos);
    EXPECT_NE(printer->bytes.find(c.studentLine), std::string::npos);
    EXPECT_EQ(printer->bytes.substr(printer->bytes.size() - 3), "\f\r\n");
  }
}

TEST_F(PrintoutFlow, PrinterNotReadyPrintsNothing) {
  printer->status = 0x80;  // not selected: off line
  pickGr1AndClass();
  // Space answers the off-line message and Esc leaves the class picker.
  keys({key::Space, key::Esc});
  PrintStudentData();
  EXPECT_TRUE(seenAt(30, 12, " PRINTER IS OFFLINE "));
  EXPECT_EQ(printer->bytes, "");
}

TEST_F(PrintoutFlow, TypedNameOfAMissingClassPrintsNothing) {
  ::remove(kClass);
  // The class file is gone, so the name is typed into the picker instead of being chosen from its
  // list.
  keys({'f', key::Enter});
  type("GONE.GR1");
  keys({key::Enter, key::Space});  // "No such file found"
  keys({key::Esc});                // the class picker asks again
  PrintClassList();
  EXPECT_TRUE(seenOnScreen("No such file found"));
  EXPECT_EQ(printer->bytes, "");
}

}  // namespace
}  // namespace rq::test

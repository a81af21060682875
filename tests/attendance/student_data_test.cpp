#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "attendance/attendance_procedures.h"
#include "flow_support.h"

namespace rq::test {
namespace {

class StudentData : public AttendanceFlow {
 protected:
  void SetUp() override {
    AttendanceFlow::SetUp();
    writeClass(NewClass());
  }
  // The Downs are counted from slot 1, so slot 30 takes 29 of them; this holds as long as the
  // picker opens with its highlight on the first slot.
  void pickSlot(int slot) {
    downTimes(slot - 1);
    keys({key::Enter});
  }
  // Esc at the student, class and grade pickers.
  void leaveAll() { keys({key::Esc, key::Esc, key::Esc}); }
};

TEST_F(StudentData, NewStudentsAreSortedToTheTop) {
  pickGr1AndClass();
  pickSlot(30);
  type("ANN");
  keys({key::Down});
  type("miller");
  keys({key::End});
  pickSlot(5);
  type("BOB");
  keys({key::Down});
  type("ADAMS");
  keys({key::End});
  leaveAll();
  UpdateStudentData();

  ClassRosterTable c = classOnDisk();
  EXPECT_EQ(c[1].lastName.str(), "ADAMS");
  EXPECT_EQ(c[1].firstName.str(), "BOB");
  EXPECT_EQ(c[2].lastName.str(), "MILLER");
  // Sex, bus route and attendance code were not typed: they are the form's defaults, stored
  // because End accepts the form as shown.
  EXPECT_EQ(c[2].sex.str(), "M");
  EXPECT_EQ(c[2].busRoute.str(), "NONE");
  EXPECT_EQ(c[2].attendanceCode.str(), "N");
  EXPECT_EQ(c[2].street.str(), "");
  EXPECT_EQ(c[2].dayCodes, NewClassSlot().dayCodes);
  for (int i = 3; i <= 50; ++i) EXPECT_FALSE(c[i].inUse()) << "slot " << i;
}

TEST_F(StudentData, AFieldStopsAtItsWidthWithTheToneAndTheEditIsJournalled) {
  pickGr1AndClass();
  pickSlot(30);
  type("ANN");
  keys({key::Down});
  type("miller");
  keys({key::Down, key::Down});
  type(std::string(44, 'x'));  // the street is 30 wide
  keys({key::End});
  leaveAll();
  UpdateStudentData();
  EXPECT_EQ(classOnDisk()[1].street.str(), std::string(30, 'X'));
  EXPECT_EQ(backend.tones().size(), 14u);

  // One line per field that changed, naming the slot the sort gave the
  // student: the one the file holds him in.
  std::vector<std::string> fields;
  std::istringstream journal(ReadFile(".rq-journal.csv"));
  std::string line;
  std::getline(journal, line);  // the header
  while (std::getline(journal, line)) fields.push_back(line.substr(line.find(",student data,SMITH.GR1,")));
  EXPECT_EQ(fields, (std::vector<std::string>{
                        ",student data,SMITH.GR1,1,\"MILLER, ANN\",first name,,,ANN\r",
                        ",student data,SMITH.GR1,1,\"MILLER, ANN\",last name,,,MILLER\r",
                        ",student data,SMITH.GR1,1,\"MILLER, ANN\",sex,,,M\r",
                        ",student data,SMITH.GR1,1,\"MILLER, ANN\",street,,," + std::string(30, 'X') + "\r",
                        ",student data,SMITH.GR1,1,\"MILLER, ANN\",bus route,,,NONE\r",
                        ",student data,SMITH.GR1,1,\"MILLER, ANN\",attendance code,,,N\r",
                    }));
}

TEST_F(StudentData, SexIsStoredUpperCaseAndMustBeMOrF) {
  pickGr1AndClass();
  pickSlot(1);
  type("EVA");
  keys({key::Down});
  type("ORTIZ");
  keys({key::Down, key::Del, key::End});  // an empty sex
  keys({key::Space});                     // the message
  // The form starts over at the first name after the message, so two Downs lead back to sex.
  keys({key::Down, key::Down, 'f', key::End});
  leaveAll();
  UpdateStudentData();

  EXPECT_TRUE(seenAt(26, 12, " Sex must be either M or F! "));
  StudentRecord s = classOnDisk()[1];
  EXPECT_EQ(s.firstName.str(), "EVA") << "values typed before the message are kept";
  EXPECT_EQ(s.sex.str(), "F");
}

TEST_F(StudentData, EscInTheFormWritesNothing) {
  const std::string before = ReadFile(kClass);
  pickGr1AndClass();
  pickSlot(1);
  type("EVA");
  keys({key::Down});
  type("ORTIZ");
  // Esc after the sex message asks; Esc again drops the typing.
  keys({key::Down, key::Del, key::End, key::Space, key::Esc, key::Esc});
  pickSlot(2);
  type("X");
  keys({key::Esc, key::Enter});  // "N" offered: back in the form, the X kept
  keys({key::Esc, 'y'});
  leaveAll();
  UpdateStudentData();
  EXPECT_EQ(ReadFile(kClass), before);
  EXPECT_TRUE(seenOnScreen(" Leave without saving the changes? N"));
  EXPECT_EQ(backend.keysLeft(), 0u);
}

TEST_F(StudentData, EscOnAnUnchangedFormLeavesAtOnce) {
  pickGr1AndClass();
  pickSlot(1);
  type("A");
  keys({key::Backspace, key::Esc});  // typed and taken back: nothing changed
  leaveAll();
  UpdateStudentData();
  EXPECT_FALSE(seenOnScreen("Leave without saving"));
  EXPECT_EQ(backend.keysLeft(), 0u);
}

// A phone number as people write it fills both fields: the full prefix
// hands a digit on to the number and moves there on "-", "." or a space.
TEST_F(StudentData, APhoneNumberTypedWholeFillsBothFields) {
  for (const char* typed : {"555-0150", "555.0150", "555 0150", "5550150"}) {
    SCOPED_TRACE(typed);
    writeClass(NewClass());
    pickGr1AndClass();
    pickSlot(1);
    keys({key::Down});
    type("LEE");
    for (int i = 0; i < 5; ++i) keys({key::Down});
    type(typed);
    keys({key::Enter, key::Enter});  // past the attendance code
    type("JO LEE");
    keys({key::End});
    leaveAll();
    UpdateStudentData();
    StudentRecord s = classOnDisk()[1];
    EXPECT_EQ(s.phonePrefix.str(), "555");
    EXPECT_EQ(s.phoneNumber.str(), "0150");
    EXPECT_EQ(s.attendanceCode.str(), "N");
    EXPECT_EQ(s.parentName.str(), "JO LEE");
    ClassRosterTable expected = NewClass();
    StudentRecord& r = expected[1];
    r.firstName.set("");
    r.street.set("");
    r.city.set("");
    r.lastName.set("LEE");
    r.sex.set("M");
    r.busRoute.set("NONE");
    r.phonePrefix.set("555");
    r.phoneNumber.set("0150");
    r.attendanceCode.set("N");
    r.parentName.set("JO LEE");
    EXPECT_EQ(ReadFile(kClass), ClassBytes(expected));
  }
}

// After a save the picker stands on the student just saved (where the
// sort put him) after a change, on the next empty slot after a new one.
TEST_F(StudentData, ThePickerStandsWhereTheClerkWasAfterASave) {
  ClassRosterTable c = NewClass();
  c[1] = NamedStudent("ADAMS", "AMY");
  c[2] = NamedStudent("BROWN", "BEN");
  c[3] = NamedStudent("PATEL", "PRIA");
  writeClass(c);
  pickGr1AndClass();
  pickSlot(4);  // a new student: after the save, on slot 5
  type("ZOE");
  keys({key::Down});
  type("YOUNG");
  keys({key::End});
  keys({key::Down, key::Enter});  // the empty line after the next: slot 6
  type("OLI");
  keys({key::Down});
  type("CRUZ");
  keys({key::End});  // CRUZ sorts to slot 3; the picker on slot 6
  keys({key::Up, key::Up, key::Up, key::Up, key::Enter});  // BROWN: a change
  keys({key::Down});
  type("ZANE");  // over BROWN: ZANEN, and the last N taken away
  keys({key::Del, key::End});  // sorted last of the named
  keys({key::Enter});  // the picker stands on ZANE: Enter opens him
  type("BO");
  keys({key::Del, key::End});
  leaveAll();
  UpdateStudentData();
  EXPECT_EQ(backend.keysLeft(), 0u);

  ClassRosterTable saved = classOnDisk();
  EXPECT_EQ(saved[1].lastName.str(), "ADAMS");
  EXPECT_EQ(saved[2].lastName.str(), "CRUZ");
  EXPECT_EQ(saved[3].lastName.str(), "PATEL");
  EXPECT_EQ(saved[4].lastName.str(), "YOUNG");
  EXPECT_EQ(saved[5].lastName.str(), "ZANE");
  EXPECT_EQ(saved[5].firstName.str(), "BO");
  EXPECT_FALSE(saved[6].inUse());
  EXPECT_TRUE(seenOnScreen(" SMITH.GR1  slot 4: new student "));
  EXPECT_TRUE(seenOnScreen(" SMITH.GR1  slot 5: ZANE, BEN "));
  EXPECT_TRUE(seenOnScreen(" SMITH.GR1 saved: CRUZ, OLI "));
}

TEST_F(StudentData, PhonePrefixTakesTheNumericCharacters) {
  pickGr1AndClass();
  pickSlot(1);
  keys({key::Down});
  type("LEE");
  for (int i = 0; i < 5; ++i) keys({key::Down});
  type("-.E");
  keys({key::Down});
  // Letters are dropped here, while the prefix above takes sign, point and exponent.
  type("1a2b3x4");
  keys({key::End});
  leaveAll();
  UpdateStudentData();
  StudentRecord s = classOnDisk()[1];
  EXPECT_EQ(s.phonePrefix.str(), "-.E");
  EXPECT_EQ(s.phoneNumber.str(), "1234");
}

TEST_F(StudentData, BlankCityOfTheNextStudentShowsEmpty) {
  ClassRosterTable c = NewClass();
  c[1] = NamedStudent("ADAMS", "AMY");
  c[1].city.set("SPRINGFIELD");
  c[2] = NamedStudent("BROWN", "BEN");  // city of 20 spaces
  c[2].sex.set(" ");
  writeClass(c);
  pickGr1AndClass();
  pickSlot(1);
  // Esc leaves AMY's form after it showed her city; BEN's form must not carry that text over into
  // his record.
  keys({key::Esc});
  pickSlot(2);
  keys({key::End});
  leaveAll();
  UpdateStudentData();

  EXPECT_TRUE(seenAt(30, 16, "SPRINGFIELD"));
  StudentRecord s = classOnDisk()[2];
  EXPECT_EQ(s.city.str(), "");
  EXPECT_EQ(s.sex.str(), "M") << "a blank stored sex shows the default";
  EXPECT_EQ(classOnDisk()[1].city.str(), "SPRINGFIELD");
}

TEST_F(StudentData, FormScreenLabelsAndHelp) {
  pickGr1AndClass();
  pickSlot(1);
  keys({key::Esc});
  leaveAll();
  UpdateStudentData();
  EXPECT_TRUE(seenAt(15, 8, "First Name:"));
  EXPECT_TRUE(seenAt(15, 12, "  Sex[M/F]:"));
  EXPECT_TRUE(seenAt(30, 12, "M"));
  EXPECT_TRUE(seenAt(30, 18, "NONE"));
  EXPECT_TRUE(seenAt(40, 20, "    Attendance Code:"));
  EXPECT_TRUE(seenAt(61, 20, "N"));
  EXPECT_TRUE(seenAt(5, 22, "      Parent's Name:"));
  EXPECT_TRUE(seenOnScreen("Press END key to complete input or ESC to quit without saving changes"));
  EXPECT_TRUE(seenOnScreen("The INSERT key toggles between INSERT and OVERSTRIKE modes."));
}

// Letters of code page 437 are stored upper case as their bytes, found
// again when the student is edited, and listed in the student picker.
TEST_F(StudentData, LettersBeyondAsciiAreKeptUpperCase) {
  pickGr1AndClass();
  pickSlot(1);
  type("jos\x82");  // josé
  keys({key::Down});
  type("n\xA3\xA4" "ez");  // núñez: ú has no capital on the page
  keys({key::End, key::Up, key::Enter});  // back up from the next empty slot
  keys({key::Esc});
  leaveAll();
  UpdateStudentData();

  StudentRecord s = classOnDisk()[1];
  EXPECT_EQ(s.firstName.str(), "JOS\x90");
  EXPECT_EQ(s.lastName.str(), "N\xA3\xA5" "EZ");
  EXPECT_TRUE(seenOnScreen("N\xA3\xA5" "EZ, JOS\x90"));
  EXPECT_TRUE(seenAt(30, 8, "JOS\x90 "));
}

}  // namespace
}  // namespace rq::test

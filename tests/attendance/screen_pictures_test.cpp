// The weekly grid and the student form as whole screens: every cell's
// character and colour role.
#include <gtest/gtest.h>

#include "attendance/attendance_procedures.h"
#include "flow_support.h"
#include "support/screen_picture.h"
#include "ui/colours.h"

namespace rq::test {
namespace {

// Puts one class on disk in which ADAMS has all the fields of the student form filled and seven
// October entries set, while BROWN has only a name. The expected pictures are built on this data:
// a new phone number changes kStudentForm, and a new day code changes kWeeklyGrid and
// kClassMonthTop. Each test asks for a picture by a text on the screen, queues the keys, runs the
// procedure and compares. The request and the keys must come before the call, because the
// procedure runs to its end inside it.
class AttendancePictures : public AttendanceFlow {
 protected:
  // GoogleTest calls SetUp() before each test, so each one starts from a newly written class file
  // and an edit saved by one test can't reach the next. Only the most derived override is called,
  // hence the explicit call of the base version; without it the preparation done by AttendanceFlow
  // would be skipped.
  void SetUp() override {
    AttendanceFlow::SetUp();
    // A picture records colour roles, not colours, so the colour of a cell has to lead back to a
    // single role. If two roles shared a colour, a cell drawn in the wrong one of them could still
    // match.
    Colours() = DistinctColours();
    // This roster is a local object: the changes below reach the procedures only through
    // writeClass() at the end. Slots are counted from 1, as in the heading of the form, which
    // shows roster[1] as "slot 1".
    ClassRosterTable roster = NewClass();
    roster[1] = NamedStudent("ADAMS", "AMY");
    roster[1].sex.set("F");
    roster[1].street.set("12 ELM ST");
    roster[1].city.set("SPRINGFIELD");
    roster[1].busRoute.set("ROUTE 9");
    // Prefix and number are two separate fields; the form draws them side by side as "555 1234".
    roster[1].phonePrefix.set("555");
    roster[1].phoneNumber.set("1234");
    // One code for the student as a whole, shown on the form beside the phone number. It is
    // separate from the day codes set below, which have one entry for each school day.
    roster[1].attendanceCode.set("N");
    roster[1].parentName.set("PAT ADAMS");
    // October 1993 is entries 23 to 43 of the weekday calendar.
    const std::string october = "AT F  X";
    // The position in the string is the distance from entry 23, which is 10/01, and weekends have
    // no entry. So A at 0 goes to entry 23 (10/01), T at 1 to 24 (10/04), F at 3 to 26 (10/06) and
    // X at 6 to 29 (10/11). The spaces are written too, as the code for normal attendance, and
    // they keep the later letters on their days.
    for (size_t i = 0; i < october.size(); ++i)
      roster[1].setDayCode(23 + static_cast<int>(i), october[i]);
    // No day codes are set here, so the row for BROWN is blank in the whole-class picture. The
    // slot also gives the picker a second name to move on to once ADAMS has been saved.
    roster[2] = NamedStudent("BROWN", "BEN");
    // The dates over the day columns depend on this calendar. With weekdays only, October 1993 is
    // the single day 10/01 and then four full weeks from 10/04 to 10/29, 21 days in all, which
    // agrees with 43 - 23 + 1.
    writeCalendar(WeekdayCalendar());
    writeClass(roster);
  }
};

// The first block holds the characters of the 25 rows, the second the colour role of the same
// cells. Both are 80 cells wide, but line-drawing characters take several bytes in UTF-8, so count
// cells and not bytes when editing a row. Day columns begin at column 40, counted from 0, and a
// day stands at 40 plus its distance from entry 23: the F of entry 26 is in column 43. Dates are
// read downwards, the first one as 1, 0, /, 0, 1. The e cells mark the date the cursor is on.
const ScreenPicture kWeeklyGrid{{
    "┌───────────────────────────────────┐                                           ",
    "│ Use the Arrow Keys to position    │                                           ",
    "│ the cursor.  Only DAILY attendance│                                           ",
    "│ codes may be input or overwritten.│                                           ",
    "│ Press the END key when finished or│   ADAMS, AMY                              ",
    "│ press ESC to exit without saving  │                                           ",
    "│ your input.                       │   111111111111111111111                   ",
    "│                                   │   000000000000000000000                   ",
    "│                                   │   /////////////////////                   ",
    "│                                   │   000000111111122222222                   ",
    "│                                   │   145678123458901256789                   ",
    "└───────────────────────────────────┘   AT F  X                                 ",
    "                                        ^                                       ",
    "┌──────────────────────────────────────────────────────────────────────────────┐",
    "│                            Daily Attendance Codes                            │",
    "│         - Normal Attendance [FULL]    F - Full Day Absence     [NONE]        │",
    "│       A - A.M. Absence      [HALF]    P - P.M. Absence         [HALF]        │",
    "│       T - Tardy             [FULL]    X - Tardy and PM Absence [HALF]        │",
    "│       I - Ill & Home Bound  [FULL]    J - Ill & Home Bound     [HALF]        │",
    "│       B - tardy on Half Day [FULL]    Q - Absent on Half Day   [NONE]        │",
    "│       K - Institute Day     [FULL]                                           │",
    "│              Master Calendar Attendance Codes (Not Modifiable)               │",
    "│         H - Holiday      C - Conference    W - Workshop                      │",
    "│         E - End of Year  D - Scheduled Half Day (overwrite w/B or Q)         │",
    "└──────────────────────────────────────────────────────────────────────────────┘",
}, {
    "hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh...........................................",
    "hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh...........................................",
    "hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh...........................................",
    "hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh...........................................",
    "hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh...........................................",
    "hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh...........................................",
    "hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh...e.......................................",
    "hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh...e.......................................",
    "hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh...e.......................................",
    "hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh...e.......................................",
    "hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh...e.......................................",
    "hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh...........................................",
    "................................................................................",
    "hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh",
    "hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh",
    "hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh",
    "hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh",
    "hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh",
    "hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh",
    "hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh",
    "hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh",
    "hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh",
    "hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh",
    "hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh",
    "hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh",
}};
// The class file and the slot stand between the help box and the fields.
const ScreenPicture kStudentForm{{
    " ┌───────────────────────────────────────────────────────────────────────────┐  ",
    " │   Use the UP and DOWN ARROW keys to move to NEXT and PRECEEDING fields.   │  ",
    " │   The HOME key moves the cursor to the beginning of the line.             │  ",
    " │   The INSERT key toggles between INSERT and OVERSTRIKE modes.             │  ",
    " │                                                                           │  ",
    " └───────────────────────────────────────────────────────────────────────────┘  ",
    "                         SMITH.GR1  slot 1: ADAMS, AMY                          ",
    "              First Name:    AMY                                                ",
    "                                                                                ",
    "               Last Name:    ADAMS                                              ",
    "                                                                                ",
    "                Sex[M/F]:    F                                                  ",
    "                                                                                ",
    "                  Street:    12 ELM ST                                          ",
    "                                                                                ",
    "                   City:     SPRINGFIELD                                        ",
    "                                                                                ",
    "              Bus Route:     ROUTE 9                                            ",
    "                                                                                ",
    "                  Phone:     555 1234      Attendance Code: N                   ",
    "                                                                                ",
    "          Parent's Name:     PAT ADAMS                                          ",
    "                                                                                ",
    "     Press END key to complete input or ESC to quit without saving changes      ",
    "                                                                                ",
}, {
    ".hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh..",
    ".hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh..",
    ".hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh..",
    ".hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh..",
    ".hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh..",
    ".hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh..",
    "................................................................................",
    "................................................................................",
    "................................................................................",
    "................................................................................",
    "................................................................................",
    "................................................................................",
    "................................................................................",
    "................................................................................",
    "................................................................................",
    "................................................................................",
    "................................................................................",
    "................................................................................",
    "................................................................................",
    "................................................................................",
    "................................................................................",
    "................................................................................",
    "................................................................................",
    ".....eeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeee......",
    "................................................................................",
}};

// The whole-class screen at the top of a class of twenty.
const ScreenPicture kClassMonthTop{{
    "                       SMITH.GR1 - Oct - the whole class                        ",
    "                                                                                ",
    "                                        111111111111111111111                   ",
    "                                        000000000000000000000                   ",
    "                                        /////////////////////                   ",
    "                                        000000111111122222222                   ",
    " Student                                145678123458901256789                   ",
    " ADAMS, AMY                             AT F  X                                 ",
    " BROWN, BEN                                                                     ",
    " CLARK, KIM                                                                     ",
    " DAVIS, KIM                                                                     ",
    " EVANS, KIM                                                                     ",
    " FOSTER, KIM                                                                    ",
    " GARCIA, KIM                                                                    ",
    " HUGHES, KIM                                                                    ",
    " IRWIN, KIM                                                                     ",
    " JONES, KIM                                                                     ",
    " KELLY, KIM                                                                     ",
    " LOPEZ, KIM                                                                     ",
    " MILLER, KIM                                                                    ",
    " NGUYEN, KIM                          ↓                                         ",
    " Students 1 to 14 of 20                 10/01/93                                ",
    " ' ' Normal  F Full  A AM  P PM  T Tardy  X Tardy+PM  I J Home Bound  B Q Half  ",
    "Arrows move   Home or Ctrl-A first day   Ctrl-E last day   PgUp PgDn   1-31 day ",
    "   ENTER next student   END saves the whole class   ESC leaves without saving   ",
}, {
    "hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh",
    "................................................................................",
    "........................................e.......................................",
    "........................................e.......................................",
    "........................................e.......................................",
    "........................................e.......................................",
    "........................................e.......................................",
    ".hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh...e.......................................",
    "................................................................................",
    "................................................................................",
    "................................................................................",
    "................................................................................",
    "................................................................................",
    "................................................................................",
    "................................................................................",
    "................................................................................",
    "................................................................................",
    "................................................................................",
    "................................................................................",
    "................................................................................",
    "................................................................................",
    "................................................................................",
    "hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh",
    "hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh",
    "hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh",
}};
// Day 29 typed, a page down and one row more: the last fourteen shown.
const ScreenPicture kClassMonthScrolled{{
    "                       SMITH.GR1 - Oct - the whole class                        ",
    "                                                                                ",
    "                                        111111111111111111111                   ",
    "                                        000000000000000000000                   ",
    "                                        /////////////////////                   ",
    "                                        000000111111122222222                   ",
    " Student                                145678123458901256789                   ",
    " GARCIA, KIM                          ↑                                         ",
    " HUGHES, KIM                                                                    ",
    " IRWIN, KIM                                                                     ",
    " JONES, KIM                                                                     ",
    " KELLY, KIM                                                                     ",
    " LOPEZ, KIM                                                                     ",
    " MILLER, KIM                                                                    ",
    " NGUYEN, KIM                                                                    ",
    " OWENS, KIM                                                                     ",
    " PATEL, KIM                                                                     ",
    " QUINN, KIM                                                                     ",
    " REYES, KIM                                                                     ",
    " SMITH, KIM                                                 F                   ",
    " TURNER, KIM                               H                                    ",
    " Students 7 to 20 of 20                 10/29/93                                ",
    " ' ' Normal  F Full  A AM  P PM  T Tardy  X Tardy+PM  I J Home Bound  B Q Half  ",
    "Arrows move   Home or Ctrl-A first day   Ctrl-E last day   PgUp PgDn   1-31 day ",
    "   ENTER next student   END saves the whole class   ESC leaves without saving   ",
}, {
    "hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh",
    "................................................................................",
    "............................................................e...................",
    "............................................................e...................",
    "............................................................e...................",
    "............................................................e...................",
    "............................................................e...................",
    "................................................................................",
    "................................................................................",
    "................................................................................",
    "................................................................................",
    "................................................................................",
    "................................................................................",
    "................................................................................",
    "................................................................................",
    ".hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh.......................e...................",
    "................................................................................",
    "................................................................................",
    "................................................................................",
    "................................................................................",
    "................................................................................",
    "................................................................................",
    "hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh",
    "hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh",
    "hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh",
}};

// The student picker after a save: F2 named, and the save said on row 22
// (on BROWN, the next student) until the next key.
const ScreenPicture kPickerAfterASave{{
    "              ╔═════════════════════════════════════════════════╗               ",
    "              ║     Select Student to Update Attendance For     ║               ",
    "              ╚═════════════════════════════════════════════════╝               ",
    "                                                                                ",
    "                                                                                ",
    "                  ┌──────────────────────────────────────────┐                  ",
    "                  │ADAMS, AMY                                │                  ",
    "                  │BROWN, BEN                                │                  ",
    "                  │                         ,                │                  ",
    "                  │                         ,                │                  ",
    "                  │                         ,                │                  ",
    "                  │                         ,                │                  ",
    "                  │                         ,                │                  ",
    "                  │                         ,                │                  ",
    "                  │                         ,                │                  ",
    "                  │                         ,                │                  ",
    "                  │                         ,                │                  ",
    "                  │                         ,                ▼                  ",
    "                  └──────────────────────────────────────────┘                  ",
    "                                                                                ",
    "                       F2 - the whole class on one screen                       ",
    "                         SMITH.GR1 saved: 1 day changed                         ",
    "              ╔═════════════════════════════════════════════════╗               ",
    "              ║                Press ESC to QUIT                ║               ",
    "              ╚═════════════════════════════════════════════════╝               ",
}, {
    "..............hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh...............",
    "..............hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh...............",
    "..............hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh...............",
    "................................................................................",
    "................................................................................",
    "................................................................................",
    "................................................................................",
    "...................hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh...................",
    "................................................................................",
    "................................................................................",
    "................................................................................",
    "................................................................................",
    "................................................................................",
    "................................................................................",
    "................................................................................",
    "................................................................................",
    "................................................................................",
    "................................................................................",
    "................................................................................",
    "................................................................................",
    "................................................................................",
    "........................hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh........................",
    "..............hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh...............",
    "..............hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh...............",
    "..............hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh...............",
}};

// Follows one edit through to the message that reports it. The cursor of the grid starts on 10/01,
// where ADAMS has an A, so the typed 'f' changes exactly one code and the expected line reads "1
// day changed". The highlighted row of the expected picture is BROWN and no longer ADAMS, so the
// test also covers the step to the next student.
TEST_F(AttendancePictures, TheStudentPickerAfterASave) {
  // The picker is on the screen before the grid as well, but without this text. A trigger taken
  // from its title would fit that earlier screen too, where nothing has been saved yet.
  takePictureWhen("saved:");
  // 'o' goes to October, the one month with that initial, and Enter takes it. NormalUpdate() wants
  // the month before the grade and the class, so these keys have to be queued ahead of those from
  // the helper.
  keys({'o', key::Enter});
  pickGr1AndClass();
  // Enter opens the grid for ADAMS, the first name in the picker, then 'f' and END make the change
  // and save it. The four Escs lead from the picker back out of NormalUpdate(); with fewer, it
  // would still want a key when the queue is empty.
  keys({key::Enter, 'f', key::End, key::Esc, key::Esc, key::Esc, key::Esc});
  NormalUpdate();
  EXPECT_TRUE(SamePicture(kPickerAfterASave, picture()));
}

// Opens the grid for ADAMS and types no code, so the picture shows the codes as they were set up:
// A, T, F and X in columns 40, 41, 43 and 46. The caret below the codes and the coloured date
// above them are both in column 40, which pins the starting position of the cursor to the first
// day of the month.
TEST_F(AttendancePictures, TheWeeklyGridOfOctober) {
  // The trigger comes from the fixed help text and not from the name or the codes. If one of those
  // is wrong, the picture is still taken and the comparison can show the difference.
  takePictureWhen("Use the Arrow Keys to position");
  keys({'o', key::Enter});
  pickGr1AndClass();
  // The same keys as in the save test, less the 'f'. END brings the picker back here as well, so
  // the number of Escs needed to get out stays at four.
  keys({key::Enter, key::End, key::Esc, key::Esc, key::Esc, key::Esc});
  NormalUpdate();
  EXPECT_TRUE(SamePicture(kWeeklyGrid, picture()));
}

// Checks that each stored field appears beside its own label, with the values that
// AttendancePictures::SetUp() gave to ADAMS. The e cells in the expected picture cover only the
// line about END and ESC; the field values have the same role as the empty background, so a
// highlight on a field would make the test fail.
TEST_F(AttendancePictures, TheStudentForm) {
  takePictureWhen("First Name:");
  // No month is queued first, since UpdateStudentData() starts with the grade. The class chosen
  // here is SMITH.GR1, the name in the heading of the form; that SMITH is the class file and not
  // the student SMITH whom ClassMonthPictures adds.
  pickGr1AndClass();
  // Enter opens the form for ADAMS, and the first Esc quits it without saving, as its bottom line
  // says. The other three lead out of the picker and the choices before it, one fewer than in
  // NormalUpdate() because there is no month to back out of.
  keys({key::Enter, key::Esc, key::Esc, key::Esc, key::Esc});
  UpdateStudentData();
  EXPECT_TRUE(SamePicture(kStudentForm, picture()));
}

// Twenty students: a page of fourteen and six more.
class ClassMonthPictures : public AttendancePictures {
 protected:
  // The base version must run first: it writes the class file that classOnDisk() then reads back,
  // with ADAMS and BROWN in slots 1 and 2. Called after the code below, it would replace the class
  // of twenty with the class of two.
  void SetUp() override {
    AttendancePictures::SetUp();
    ClassRosterTable roster = classOnDisk();
    // The names go on in alphabetical order after ADAMS and BROWN, and the pictures list them by
    // slot. A name added or removed here changes the loop bound below, the "of 20" in both
    // triggers and the rows of both pictures.
    const char* names[] = {"CLARK", "DAVIS", "EVANS", "FOSTER", "GARCIA", "HUGHES", "IRWIN", "JONES", "KELLY",
                           "LOPEZ", "MILLER", "NGUYEN", "OWENS", "PATEL", "QUINN", "REYES", "SMITH", "TURNER"};
    // Slots 1 and 2 are taken, so index 0 (CLARK) goes to slot 3 and index 17 (TURNER) to slot 20.
    // The bound has to equal the number of names, because a larger one would read past the end of
    // the array.
    for (int i = 0; i < 18; ++i) roster[i + 3] = NamedStudent(names[i], "KIM");
    // Index 16 of the names is SMITH, in slot 19. Entry 23 + 20 = 43 is the last one of October,
    // so the F stands in column 60, at the right-hand edge of the day columns.
    roster[19].setDayCode(23 + 20, 'F');  // SMITH away on 10/29
    // Entry 26 is 10/06, in column 43. The picture expects the H in the row for TURNER alone, so
    // it has to come from the code stored for this student. SMITH and TURNER are both below the
    // first fourteen rows, which leaves these two codes to the scrolled picture.
    roster[20].setDayCode(23 + 3, 'H');   // a holiday kept for TURNER
    // Replaces the file written by the base SetUp(). Without it the procedures would still find
    // only two students.
    writeClass(roster);
  }
  // October, grade gr1, the class, and F2 at the student picker; then the
  // keys on the whole-class screen and out again.
  void run(const std::vector<int>& onScreen) {
    // The same way in as for the weekly grid: month first, then grade and class. Both tests of
    // this fixture share it, so they differ only in the keys pressed on the whole-class screen and
    // in the text that triggers the picture.
    keys({'o', key::Enter});
    pickGr1AndClass();
    // F2 is pressed in the picker itself, with no Enter before it, because Enter would open the
    // grid of a single student.
    keys({key::F2});
    // An empty list adds no keys, and the screen is then seen just as it opens.
    keys(onScreen);
    // The first Esc leaves the whole-class screen without saving. One Space is queued after it,
    // and then the same four Escs that lead out of the picker and the earlier choices in the
    // weekly grid tests.
    keys({key::Esc, key::Space, key::Esc, key::Esc, key::Esc, key::Esc});
    // Has to come last, since all its input must be queued by now. The picture is taken while it
    // runs, and the test reads it after run() has returned.
    NormalUpdate();
  }
};

// Shows the screen before any key is pressed on it: ADAMS highlighted, the cursor on 10/01 and
// slots 1 to 14 listed. The down arrow beside NGUYEN in slot 14 stands for the six students still
// below, and there is no up arrow because nothing lies above.
TEST_F(ClassMonthPictures, TheTopOfTheClass) {
  // Both numbers are part of the trigger, the last row shown and the size of the class. With a
  // different page length or a miscounted class this text would not appear, and the screen would
  // not be caught at all.
  takePictureWhen("Students 1 to 14 of 20");
  run({});
  EXPECT_TRUE(SamePicture(kClassMonthTop, picture()));
}

// Checks that the last page stays full. A whole page down from slot 1 would put slot 15 at the top
// and leave only six names, but the expected picture starts at 20 - 14 + 1 = 7, with GARCIA. It
// has an up arrow and no down arrow, and the highlight is on OWENS in slot 15.
TEST_F(ClassMonthPictures, ScrolledToTheLastStudents) {
  takePictureWhen("Students 7 to 20 of 20");
  // '2' and '9' are two key presses that form one day number, and they move the cursor to 10/29 in
  // column 60. The expected picture keeps that column after the page down, so moving through the
  // students must leave the chosen day alone.
  run({'2', '9', key::PgDn, key::Down});
  EXPECT_TRUE(SamePicture(kClassMonthScrolled, picture()));
}

}  // namespace
}  // namespace rq::test

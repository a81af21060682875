// The weekly grid and the student form as whole screens: every cell's
// character and colour role.
#include <gtest/gtest.h>

#include "attendance/attendance_procedures.h"
#include "flow_support.h"
#include "support/screen_picture.h"
#include "ui/colours.h"

namespace rq::test {
namespace {

// Puts one fully filled student, a second student and a calendar on disk, so that both pictures
// are drawn from known data. Each value in the pictures comes from SetUp: a change to a field here
// must be made in the matching picture as well.
class AttendancePictures : public AttendanceFlow {
 protected:
  void SetUp() override {
    AttendanceFlow::SetUp();
    // The pictures name colour roles, not colour numbers, so the scheme has to be in place before
    // a procedure draws anything.
    Colours() = DistinctColours();
    ClassRosterTable roster = NewClass();
    roster[1] = NamedStudent("ADAMS", "AMY");
    // NamedStudent sets the sex to M. The F shown on the form comes from this line.
    roster[1].sex.set("F");
    roster[1].street.set("12 ELM ST");
    roster[1].city.set("SPRINGFIELD");
    roster[1].busRoute.set("ROUTE 9");
    roster[1].phonePrefix.set("555");
    roster[1].phoneNumber.set("1234");
    roster[1].attendanceCode.set("N");
    roster[1].parentName.set("PAT ADAMS");
    // October 1993 is entries 23 to 43 of the weekday calendar.
    const std::string october = "AT F  X";
    // The codes go to entries 23 to 29: A on 1 October, T on the 4th, F on the 6th and X on the
    // 11th. The spaces between them are the 5th, 7th and 8th, days of normal attendance. Weekends
    // have no entry, so the 4th directly follows the 1st.
    for (size_t i = 0; i < october.size(); ++i)
      roster[1].setDayCode(23 + static_cast<int>(i), october[i]);
    // The second student appears in neither picture. Both tests open the first one, so a picture
    // with BROWN in it means that the wrong slot was shown.
    roster[2] = NamedStudent("BROWN", "BEN");
    // The calendar and the class belong together as SMITH.CR1 and SMITH.GR1. The weekly update
    // takes its days from the calendar, so without this file the grid's date columns would have
    // nothing to stand on.
    writeCalendar(WeekdayCalendar());
    writeClass(roster);
  }
};

// The first 25 strings are the characters of the screen and the next 25 the colour role of each
// cell, so an edit to one block usually needs the same edit in the other. Each row must stay 80
// characters long; the frame characters take several bytes each, so count characters and not
// bytes. Dates read downwards: the first column, 1 0 / 0 1, is 10/01 and the last is 10/29, which
// makes 21 school days. The codes stand on row 12 under their dates, with A in column 41 and X in
// column 47, under 10/11.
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
// Values begin in column 30 whatever the length of the label, and the two parts of the phone
// number are separate fields with a space between them. Row 24 is the one row in role e, and only
// over the 69 characters of its message, from column 6 to column 74. The box at the top starts in
// column 2, so its role rows begin with a dot.
const ScreenPicture kStudentForm{{
    " ┌───────────────────────────────────────────────────────────────────────────┐  ",
    " │   Use the UP and DOWN ARROW keys to move to NEXT and PRECEEDING fields.   │  ",
    " │   The HOME key moves the cursor to the beginning of the line.             │  ",
    " │   The INSERT key toggles between INSERT and OVERSTRIKE modes.             │  ",
    " │                                                                           │  ",
    " └───────────────────────────────────────────────────────────────────────────┘  ",
    "                                                                                ",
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

TEST_F(AttendancePictures, TheWeeklyGridOfOctober) {
  // The request comes before the procedure starts, because the picture is taken while it runs,
  // when this text stands on the screen. The text is from the box beside the grid, which the month
  // and class pickers do not need to show.
  takePictureWhen("Use the Arrow Keys to position");
  // 'o' moves to October and Enter takes it. The weekly update asks for the month before the grade
  // level, so these keys come before pickGr1AndClass().
  keys({'o', key::Enter});
  pickGr1AndClass();
  // Enter opens the first student's grid and End finishes it with no code typed. The four Escs
  // lead back out through the pickers, so that NormalUpdate returns and the picture can be
  // compared.
  keys({key::Enter, key::End, key::Esc, key::Esc, key::Esc, key::Esc});
  NormalUpdate();
  // The caret in column 41 and the date above it in role e show the cursor on 1 October, the first
  // day of the month. The picture therefore also fixes where the cursor starts.
  EXPECT_TRUE(SamePicture(kWeeklyGrid, picture()));
}

TEST_F(AttendancePictures, TheStudentForm) {
  // "First Name:" is a label of the form itself, so the picture is not taken on the grade level or
  // class pickers that come first.
  takePictureWhen("First Name:");
  pickGr1AndClass();
  // Enter opens the form of the first student. The Escs then leave it without saving and go back
  // out through the pickers. No month is asked for here, so the keys start at the grade level,
  // unlike those for the weekly grid.
  keys({key::Enter, key::Esc, key::Esc, key::Esc, key::Esc});
  UpdateStudentData();
  // The form is compared as it was first filled from the file, since no key changes a field before
  // the Escs.
  EXPECT_TRUE(SamePicture(kStudentForm, picture()));
}

}  // namespace
}  // namespace rq::test

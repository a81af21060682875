// The calendar procedures' fixed screens whole: the revision's screen as
// it waits for the first code, the mass update's code list and its
// question for a class, the generation's list of months.
#include <gtest/gtest.h>

#include "calendar/calendar_procedures.h"
#include "calendar_fixtures.h"
#include "platform/console/keys.h"
#include "support/screen_picture.h"
#include "ui/colours.h"

namespace rq::test {
namespace {

// The calendar of the year from 1 September 1993 with a holiday on the
// fifth day, and one class on it.
class CalendarPictures : public ScreenTest {
 protected:
  // Runs before every test of the fixture, so each one starts from the same three files and the
  // same colours, whatever an earlier test did to its own. The base class goes first, so that
  // nothing it sets can overwrite the colours or files made here, and everything is in place
  // before a test calls a procedure, since a procedure runs to its end in that one call.
  void SetUp() override {
    ScreenTest::SetUp();
    // The second half of each expected picture writes colours as letters, such as h for a
    // highlight and e for the Esc line. Two roles that shared a colour could not be told apart
    // there, and a field drawn in the wrong role would still compare equal.
    Colours() = DistinctColours();
    // The table runs over weekdays alone, from Wednesday 1 September 1993 to Monday 22 August
    // 1994, which is 254 entries with the code ' '. Entry 255 stays without a code.
    SchoolCalendarTable t = CalendarFrom(1993, 9, 1);
    // Weekends take no entry, so the fifth day is not 5 September: entries 1 to 3 are Wednesday to
    // Friday, entry 4 is Monday the 6th and entry 5 is Tuesday the 7th. One holiday leaves 254 - 1
    // = 253 school days, the count at the foot of kRevision. A second code set here would change
    // that line, and a holiday on entry 1 would also change the code that the picture's input
    // field starts from.
    t[5].setCode('H');
    WriteCalendarFile("FALL93.CAL", t);
    // CodesOf skips the empty entry 255, so every slot of the class gets the same 254 codes with H
    // in fifth place. The holiday has to be set before this line, or the class would hold a plain
    // school day where the calendar has its holiday. The file name also appears letter for letter
    // in kMassUpdateQuestion, so the two must change together.
    WriteClassOfCodes("SMITH.GR1", CodesOf(t));
    // The same table again under the class's base name, so that the class's day codes, this
    // calendar and FALL93.CAL agree entry by entry.
    WriteCalendarFile("SMITH.CR1", t);
  }
};

// The first day's code asked for in the box above the codes, the
// calendar's counts below them.
const ScreenPicture kRevision{{
    "                                                                                ",
    "     ┌───────────────────────────────────────────────────────────────────┐      ",
    "     │                       Input for FALL93.CAL                        │      ",
    "     │                                                                   │      ",
    "     │                   Input code for 09/01/93   Wednesday             │      ",
    "     └───────────────────────────────────────────────────────────────────┘      ",
    "                                                                                ",
    " ┌───────────────────────────────────────────────────────────────────────────┐  ",
    " │                        Valid Master Calendar Codes                        │  ",
    " │                                                                           │  ",
    " │                                                                           │  ",
    " │ ' '  - Valid School Day (use space bar to overwrite old code)             │  ",
    " │ 'W' - Teacher's Workshop - does not count as school day                   │  ",
    " │ 'H' - Holiday - no charge                                                 │  ",
    " │ 'E' - End of School                                                       │  ",
    " │ 'C' - Parent Conference - does not count as school day                    │  ",
    " │ 'S' - Snow or other Emergency - no charges                                │  ",
    " │ 'D' - Schedule Half Day                                                   │  ",
    " │ 'K' - Institute Day - scheduled half day but counts as full day           │  ",
    " │                                                                           │  ",
    " │  Use either the BACKSPACE or the LEFT ARROW keys move backwards           │  ",
    " │  Press ESC when finished or to quit editing this calendar                 │  ",
    " │                                                                           │  ",
    " └───────────────────────────────────────────────────────────────────────────┘  ",
    "                    253 school days, 0 half days, 1 holidays                    ",
}, {
    "................................................................................",
    "................................................................................",
    "................................................................................",
    "................................................................................",
    ".................................................h..............................",
    "................................................................................",
    "................................................................................",
    ".hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh..",
    ".hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh..",
    ".hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh..",
    ".hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh..",
    ".hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh..",
    ".hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh..",
    ".hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh..",
    ".hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh..",
    ".hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh..",
    ".hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh..",
    ".hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh..",
    ".hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh..",
    ".hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh..",
    ".hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh..",
    ".hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh..",
    ".hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh..",
    ".hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh..",
}};

// Compares the editor's screen before any code has been typed: the date in it is entry 1,
// 09/01/93, and the only highlighted cell in the upper box is the one-character field between the
// date and the weekday. The counts on the last row come from the calendar that SetUp wrote, so
// this picture depends on that data as well as on the editor's layout.
TEST_F(CalendarPictures, TheRevisionAtItsFirstDay) {
  // The picture has to be asked for before the procedure is called. ReviseCalendar returns only
  // when its editing is over, and by then the screen wanted here has passed. The text names the
  // prompt alone and leaves the date out, so a wrong date shows up as a difference in the picture
  // and not as a picture that was never taken.
  takePictureWhen("Input code for");
  // Esc ends the editing and N declines the save. Both are queued ahead because the procedure
  // reads them while it runs, and the test has no chance to type in between. FALL93.CAL therefore
  // keeps the bytes that SetUp gave it.
  keys({key::Esc, 'N'});
  ReviseCalendar("FALL93.CAL");
  // Read after the procedure has returned, yet it is the screen kept from the first prompt, not
  // the one left at the end. Text and colours are compared together, so a right word in a wrong
  // colour fails too.
  EXPECT_TRUE(SamePicture(kRevision, picture()));
}

// The codes a mass update can set, the first highlighted, and the Esc line
// on row 24 in the error colours without a box.
const ScreenPicture kMassUpdateCodes{{
    "              ╔═════════════════════════════════════════════════╗               ",
    "              ║           Select Code Letter To Apply           ║               ",
    "              ╚═════════════════════════════════════════════════╝               ",
    "                            ┌──────────────────────┐                            ",
    "                            │[ ] - Valid School Day│                            ",
    "                            │[E] - End of School   │                            ",
    "                            │[S] - Snow Day        │                            ",
    "                            │[C] - Conference Day  │                            ",
    "                            │[W] - Workshop Day    │                            ",
    "                            │[D] - Half Day        │                            ",
    "                            └──────────────────────┘                            ",
    "                                                                                ",
    "                                                                                ",
    "                                                                                ",
    "                                                                                ",
    "                                                                                ",
    "                                                                                ",
    "                                                                                ",
    "                                                                                ",
    "                                                                                ",
    "                                                                                ",
    "                                                                                ",
    "                                                                                ",
    "                               Press ESC to QUIT                                ",
    "                                                                                ",
}, {
    "..............hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh...............",
    "..............hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh...............",
    "..............hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh...............",
    "................................................................................",
    ".............................hhhhhhhhhhhhhhhhhhhhhh.............................",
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
    "................................................................................",
    "..............................eeeeeeeeeeeeeeeeeee...............................",
}};

// The code list is the first thing the mass update shows, so no keys are needed to reach it. The
// picture fixes the order of the codes as well as their wording: ' ', E, S, C, W, D. The question
// test below counts its Down keys by that order, so a code added or moved here means new keys
// there.
TEST_F(CalendarPictures, TheMassUpdatesCodeList) {
  // The spaces around the title belong to the text searched for; the title stands padded inside
  // its double-lined box, and the match relies on that padding.
  takePictureWhen(" Select Code Letter To Apply ");
  // Esc alone leaves the list with nothing chosen, so the run ends here and SMITH.GR1 is never
  // asked about.
  keys({key::Esc});
  MassUpdate();
  // The highlight lies on the blank code's row and covers the 22 cells between the box's sides,
  // not the borders. The title box is coloured with its borders, 51 cells on each of its three
  // rows.
  EXPECT_TRUE(SamePicture(kMassUpdateCodes, picture()));
}

// A class asked about alone on a cleared screen, at column 17 of row 12,
// no offered first.
const ScreenPicture kMassUpdateQuestion{{
    "                                                                                ",
    "                                                                                ",
    "                                                                                ",
    "                                                                                ",
    "                                                                                ",
    "                                                                                ",
    "                                                                                ",
    "                                                                                ",
    "                                                                                ",
    "                                                                                ",
    "                                                                                ",
    "                Do you wish to revise class SMITH.GR1? N                        ",
    "                                                                                ",
    "                                                                                ",
    "                                                                                ",
    "                                                                                ",
    "                                                                                ",
    "                                                                                ",
    "                                                                                ",
    "                                                                                ",
    "                                                                                ",
    "                                                                                ",
    "                                                                                ",
    "                                                                                ",
    "                                                                                ",
}, {
}};

// Goes through the mass update as far as its question about a class. SMITH.GR1 is the one class
// file the fixture writes, which is why the expected picture can name it; a second class in SetUp
// could put another name on the screen that is kept.
TEST_F(CalendarPictures, TheMassUpdatesQuestionForAClass) {
  // Stops short of the class name on purpose of matching: whichever class is asked about first
  // gives the picture, and the comparison then judges the name and the N offered after it.
  takePictureWhen("Do you wish to revise class");
  // The highlight starts on the blank code, so two Downs pass E and reach S, and the first Enter
  // takes the snow day. The keys after it answer the screens that follow, in their order. The
  // script is blind: a screen added or dropped on the way would receive a key meant for its
  // neighbour, and the question might then never appear. When the procedure's steps change, this
  // list has to be walked through again.
  keys({key::Down, key::Down, key::Enter, 'F', key::Enter, key::Down, key::Enter, key::Enter, key::Esc});
  MassUpdate();
  // The expected picture gives no colour rows at all, unlike the code list's, since the question
  // stands without a box, a highlight or an Esc line.
  EXPECT_TRUE(SamePicture(kMassUpdateQuestion, picture()));
}

// The generation asks for its first month on a cleared screen, in the
// month picker under a title box as wide as its question.
const ScreenPicture kGenerationsMonth{{
    "                ╔═════════════════════════════════════════════╗                 ",
    "                ║   Which month starts the school year?       ║                 ",
    "                ╚═════════════════════════════════════════════╝                 ",
    "                                                                                ",
    "                                                                                ",
    "                                     ┌───┐                                      ",
    "                                     │Jan│                                      ",
    "                                     │Feb│                                      ",
    "                                     │Mar│                                      ",
    "                                     │Apr│                                      ",
    "                                     │May│                                      ",
    "                                     │Jun│                                      ",
    "                                     │Jul│                                      ",
    "                                     │Aug│                                      ",
    "                                     │Sep│                                      ",
    "                                     │Oct│                                      ",
    "                                     │Nov│                                      ",
    "                                     │Dec│                                      ",
    "                                     └───┘                                      ",
    "                                                                                ",
    "                                                                                ",
    "                                                                                ",
    "                                                                                ",
    "                                                                                ",
    "                                                                                ",
}, {
    "................hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh.................",
    "................hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh.................",
    "................hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh.................",
    "................................................................................",
    "................................................................................",
    "................................................................................",
    "......................................hhh.......................................",
}};

// Passes the name and year prompts to reach the month list, then completes the generation, because
// the procedure has to return before the picture can be compared. The screen kept is the one from
// before the month key, so the highlight is on Jan, row 7, although September is chosen
// afterwards.
TEST_F(CalendarPictures, TheGenerationsMonthList) {
  // Only the start of the question is matched; its full wording and the width of the box around it
  // are left to the comparison.
  takePictureWhen("Which month starts");
  // FALL93.CAL already exists from SetUp, so the generation gets a name that no file has yet and
  // the run is that of a new calendar.
  type("WINTER");
  keys({key::Enter});
  // 1993 is the lowest year the prompt accepts. An earlier one would bring up the range error,
  // which takes a key to clear, and the keys below would then be one step out.
  type("1993");
  // S jumps from Jan to Sep, the only month with that letter, and Enter takes it. The 1 gives
  // Wednesday 1 September, a weekday, so no refusal swallows a key. The new calendar then opens in
  // the revision editor, which Esc and N leave without a save.
  keys({key::Enter, 'S', key::Enter, '1', key::Enter, key::Esc, 'N'});
  GenerateCalendar();
  // The colour rows stop at the seventh, the highlighted Jan; the list's other rows and its frame
  // carry no colour of their own.
  EXPECT_TRUE(SamePicture(kGenerationsMonth, picture()));
}

}  // namespace
}  // namespace rq::test

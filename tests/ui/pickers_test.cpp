/*
 * Runs each picker against a scripted keyboard and an 80 by 25 screen, then checks both the value
 * it returns and the cells it leaves behind. The keys, and takePictureWhen where a whole picture
 * is compared, are set up before the call, because the picker uses up the keys while it runs and
 * returns only afterwards. Positions come in two forms: row(r) counts rows from 1 but gives a
 * string indexed from 0, while TheScreen().at(column, row) counts both from 1, so index 27 of a
 * row is column 28. The pickers differ on Esc: grade and student give 0, class gives an empty
 * string, and month still gives the month under the highlight.
 */
#include "ui/pickers.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/console/console.h"
#include "platform/files/file_names.h"
#include "platform/console/keys.h"
#include "support/fixed_file_date.h"
#include "support/screen_picture.h"
#include "support/test_support.h"
#include "ui/colours.h"
#include "ui/draw.h"

namespace rq {
namespace {

using test::ScreenTest;
using PickersTest = ScreenTest;

// Only the space counts as blank, so a shade or frame character fails the test. An empty string
// passes, since there is nothing in it to find.
bool Blank(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

// A typed letter moves the highlight to the next label whose first capital is that letter, which
// is why the labels have capitals in odd places such as seCond and speCial. From the first label
// "c" lands on gr2, level 8, and a second "c" goes on to g16, level 13. Small and capital letters
// both work, as "p" and "S" show.
TEST_F(PickersTest, GradeLevelLetterJump) {
  struct Case {
    // Letters pressed before Enter; a doubled letter asks for the second match. "ii" has only one
    // label to find, g78, so the second press must end on level 16 again.
    const char* typed;
    // Counted from 1 in the order of the list, so that 0 is left to mean Esc.
    int level;
    // The label with its own padding: 24 characters for levels 1 to 9 and 23 from level 10 up.
    const char* label;
  } cases[] = {
      {"p", 4, "gkP - PM Kindergarten   "},  {"pp", 6, "gPf - Pre-first         "},
      {"c", 8, "gr2 - seCond grade      "},  {"cc", 13, "g16 - speCial ed. 1-6  "},
      {"S", 5, "gks - Special ed. Kind. "},  {"ii", 16, "g78 - specIal ed. 7-8  "},
  };
  for (const auto& c : cases) {
    // The letters must go in ahead of the Enter, or the picker would return level 1 before it read
    // them.
    type(c.typed);
    keys({key::Enter});
    EXPECT_EQ(GradeLevelPicker(" Grade "), c.level) << c.typed;
    // The chosen label stays on screen (no clear after a choice), highlighted.
    int r = 3 + c.level;
    // The inside of the frame is 25 columns wide, 28 to 52, so the padding makes up the
    // difference: 24 + 1 for levels below 10 and 23 + 2 from 10 up. Comparing the full width also
    // catches remains of another label on the same row.
    EXPECT_EQ(row(r).substr(27, 25), std::string(c.label) + (c.level >= 10 ? "  " : " "));
    // Column 28 is the first cell inside the frame. Level 1 stands on row 4, so level 13, for
    // example, is looked for on row 16.
    EXPECT_EQ(TheScreen().at(28, r).attr, HelpAttr());
  }
}

// Down moves the highlight to level 2 before Esc, so the 0 shows that Esc drops the highlighted
// level instead of returning it.
TEST_F(PickersTest, GradeLevelScreenAndEsc) {
  keys({key::Down, key::Esc});
  EXPECT_EQ(GradeLevelPicker(" Choose a Grade Level "), 0);
  // While it waited: title, Esc box, the sixteen labels from row 4.
  const std::string& shown = backend.screensAtKeys().front();
  EXPECT_NE(shown.find(" Choose a Grade Level "), std::string::npos);
  EXPECT_NE(shown.find(" Press ESC to Quit "), std::string::npos);
  // The stored screen is one string with 81 characters to a row, 80 cells and a separator. Row 4,
  // column 28 is therefore at 3 * 81 + 27 = 270, and the last label, on row 19, is at 18 * 81 + 27
  // = 1485.
  EXPECT_EQ(shown.substr(3 * 81 + 27, 24), "gkE - Early Childhood   ");
  EXPECT_EQ(shown.substr(18 * 81 + 27, 23), "g78 - specIal ed. 7-8  ");
  // Esc leaves a cleared screen.
  for (int r = 1; r <= 25; ++r) EXPECT_TRUE(Blank(row(r))) << r;
}

// The picker as it first waits: the title box, the sixteen labels framed
// below it with the first one highlighted, the Esc box at the foot.
const test::ScreenPicture kGradeLevels{{
    "              ╔═════════════════════════════════════════════════╗               ",
    "              ║              Choose a Grade Level               ║               ",
    "              ╚═══════════┌─────────────────────────┐═══════════╝               ",
    "                          │gkE - Early Childhood    │                           ",
    "                          │gkY - Pre-Kindergarten   │                           ",
    "                          │gkA - AM Kindergarten    │                           ",
    "                          │gkP - PM Kindergarten    │                           ",
    "                          │gks - Special ed. Kind.  │                           ",
    "                          │gPf - Pre-first          │                           ",
    "                          │gr1 - First grade        │                           ",
    "                          │gr2 - seCond grade       │                           ",
    "                          │gr3 - Third grade        │                           ",
    "                          │gr4 - fOurth grade       │                           ",
    "                          │gr5 - fiftH grade        │                           ",
    "                          │gr6 - siXth grade        │                           ",
    "                          │g16 - speCial ed. 1-6    │                           ",
    "                          │gr7 - seVenth grade      │                           ",
    "                          │gr8 - eiGth grade        │                           ",
    "                          │g78 - specIal ed. 7-8    │                           ",
    "                          └─────────────────────────┘                           ",
    "                                                                                ",
    "                                                                                ",
    "              ╔═════════════════════════════════════════════════╗               ",
    "              ║                Press ESC to Quit                ║               ",
    "              ╚═════════════════════════════════════════════════╝               ",
}, {
    "..............hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh...............",
    "..............hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh...............",
    "..............hhhhhhhhhhhh...........................hhhhhhhhhhhh...............",
    "...........................hhhhhhhhhhhhhhhhhhhhhhhhh............................",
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
    "..............hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh...............",
    "..............hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh...............",
    "..............hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh...............",
}};

TEST_F(PickersTest, GradeLevelScreenAsAWhole) {
  // The picture has to be taken while the picker waits, since Esc clears the screen before the
  // call returns and nothing would be left to compare.
  takePictureWhen(" Choose a Grade Level ");
  keys({key::Esc});
  EXPECT_EQ(GradeLevelPicker(" Choose a Grade Level "), 0);
  EXPECT_TRUE(test::SamePicture(kGradeLevels, picture()));
}

// The mask is in small letters and the files in capitals, so this also holds the match to ignoring
// case. JONES.GR2 is there to be left out.
TEST_F(PickersTest, ClassPickerGivesFullPathOrEmptyWithClearedScreen) {
  test::WriteFile("SMITH.GR1", "");
  test::WriteFile("JONES.GR2", "");
  // End goes to the last entry of the listing. With a single file matching the mask that is
  // SMITH.GR1, whatever order the folder gives its files in.
  keys({key::End, key::Enter});
  EXPECT_EQ(ClassPicker("*.gr1", " Pick a Class "), JoinPath(dir, "SMITH.GR1"));
  EXPECT_TRUE(seenOnScreen(" Pick a Class "));
  // QUIT is in capitals here, while the grade picker's box says Quit; the two texts are not
  // interchangeable in these checks.
  EXPECT_TRUE(seenOnScreen(" Press ESC to QUIT "));

  // The files are still in the folder, so the empty result comes from Esc and not from an empty
  // listing.
  keys({key::Esc});
  EXPECT_EQ(ClassPicker("*.gr1", " Pick a Class "), "");
  for (int r = 1; r <= 25; ++r) EXPECT_TRUE(Blank(row(r))) << r;
}

// The class picker as it first waits: the title box, the browser's listing
// of the class files in the mask (one, so the folder's own order cannot
// change it; the GR2 file is left out), the Esc box at the foot. The files
// have a fixed date and the folder reads as its pattern.
const test::ScreenPicture kClassPicker{{
    "              ╔═════════════════════════════════════════════════╗               ",
    "              ║                  Pick a Class                   ║               ",
    "              ╚═════════════════════════════════════════════════╝               ",
    "          ┌─────────────────  Directory of Files  ──────────────────┐           ",
    "          │ /tmp/rqtest-XXXXXX                                      │           ",
    "          │─────────────────────────────────────────────────────────│           ",
    "          │ ..                               <DIR>                  │           ",
    "          │ SMITH.GR1                        20500  09/01/93 08:30  │           ",
    "          │                                                         │           ",
    "          │                                                         │           ",
    "          │                                                         │           ",
    "          │                                                         │           ",
    "          │                                                         │           ",
    "          │                                                         │           ",
    "          │                                                         │           ",
    "          │                                                         │           ",
    "          │                                                         │           ",
    "          │                                                         │           ",
    "          │                                                         │           ",
    "          │                                                         │           ",
    "          │ 1 file  20500 bytes                           Native Up │           ",
    "          └─ F2 Sort  F3 Order  Alt-C Dir  Alt-B Back  Alt-Z Size ──┘           ",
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
    "...........hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh............",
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
    "..............hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh...............",
    "..............hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh...............",
    "..............hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh...............",
}};

TEST_F(PickersTest, ClassPickerFrameAsAWhole) {
  // The letters in a picture's role rows are worked out from the colours in force, so each role
  // needs a colour of its own for the letters to tell them apart.
  Colours() = test::DistinctColours();
  test::LayDatedFile("SMITH.GR1", 20500);
  // A file outside the mask must stay out of the totals as well as the listing: counted in, it
  // would turn the foot of the frame into 2 files and 41000 bytes.
  test::LayDatedFile("LEE.GR2", 20500);
  takePictureWhen(" Pick a Class ");
  keys({key::Esc});
  EXPECT_EQ(ClassPicker("*.gr1", " Pick a Class "), "");
  // The temporary folder has a different name from run to run, so its name on the screen is turned
  // back into the fixed pattern before comparing.
  EXPECT_TRUE(test::SamePicture(kClassPicker, test::WithFolderAsPattern(picture(), dir)));
}

// The month picker clears nothing: over a screen of shade it writes its
// title box and its list of months, January highlighted, and leaves the
// rest as it was.
const test::ScreenPicture kMonthPickerOverShade{{
    "░░░░░░░░░░░░░░░░░░░░░░░░░░░╔═══════════════════════╗░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
    "░░░░░░░░░░░░░░░░░░░░░░░░░░░║    Month to Update    ║░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
    "░░░░░░░░░░░░░░░░░░░░░░░░░░░╚═══════════════════════╝░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
    "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
    "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
    "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░┌───┐░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
    "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░│Jan│░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
    "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░│Feb│░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
    "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░│Mar│░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
    "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░│Apr│░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
    "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░│May│░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
    "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░│Jun│░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
    "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░│Jul│░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
    "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░│Aug│░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
    "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░│Sep│░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
    "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░│Oct│░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
    "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░│Nov│░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
    "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░│Dec│░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
    "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░└───┘░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
    "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
    "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
    "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
    "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
    "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
    "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
}, {
    "...........................hhhhhhhhhhhhhhhhhhhhhhhhh............................",
    "...........................hhhhhhhhhhhhhhhhhhhhhhhhh............................",
    "...........................hhhhhhhhhhhhhhhhhhhhhhhhh............................",
    "................................................................................",
    "................................................................................",
    "................................................................................",
    "......................................hhh.......................................",
}};

TEST_F(PickersTest, MonthPickerOverWhatWasThere) {
  Colours() = test::DistinctColours();
  // Fills all 80 columns of all 25 rows, so that a cell the picker blanked by mistake shows up as
  // a gap in the shade. The byte 0xB0 appears in the picture as ░.
  for (int r = 1; r <= 25; ++r) WriteAt(1, r, std::string(80, '\xb0'), StandardAttr());
  takePictureWhen(" Month to Update ");
  // The picture is of the first wait, with January highlighted, although the two Downs move on to
  // March before Esc.
  keys({key::Down, key::Down, key::Esc});
  EXPECT_EQ(MonthPicker(" Month to Update ").item, 3);
  // The expected picture gives only seven rows of roles. Rows 8 to 25 must then be in the standard
  // colour, which also proves that no second month is highlighted.
  EXPECT_TRUE(test::SamePicture(kMonthPickerOverShade, picture()));
}

// The box is sized from its title: 17 characters, 3 spaces on either side and the two frame
// columns make 25, from column 28 to column 52. The title itself then starts at column 32, index
// 31 of the row.
TEST_F(PickersTest, MonthPickerBoxFitsTitleAndEscKeepsTheMonth) {
  keys({key::Down, key::Down, key::Esc});
  PickResult r = MonthPicker(" Month to Update ");  // 17 characters: h = 8
  // January is 1 and two Downs make 3. Since Esc leaves a valid month here, a caller cannot tell a
  // choice from an Esc by item alone and has to look at lastKey or chosen().
  EXPECT_EQ(r.item, 3);
  EXPECT_EQ(r.lastKey, key::Esc);
  // 201 and 188 are the code page 437 bytes for ╔ and ╝, the opposite corners of the title box.
  EXPECT_EQ(TheScreen().at(28, 1).ch, 201);
  EXPECT_EQ(TheScreen().at(52, 3).ch, 188);
  EXPECT_EQ(TheScreen().at(28, 2).attr, HelpAttr());
  EXPECT_EQ(row(2).substr(31, 17), " Month to Update ");
  // Month m stands on row 6 + m, which puts January on row 7 and December on row 18.
  EXPECT_EQ(row(7).substr(38, 3), "Jan");
  EXPECT_EQ(row(18).substr(38, 3), "Dec");

  // A title of one character checks that the list still works under the narrowest box, and Enter
  // on the last month gives 12 with chosen() true.
  keys({key::End, key::Enter});
  PickResult d = MonthPicker("X");
  EXPECT_EQ(d.item, 12);
  EXPECT_TRUE(d.chosen());
}

// The result is the place in the list counted from 1, not the vector's index: items[2] comes back
// as 3. Text already on the screen outside the picker's own boxes must survive the call.
TEST_F(PickersTest, StudentPickerKeepsScreenAndReturnsSlot) {
  WriteAt(1, 5, "left from before", StandardAttr());
  // Fifty slots, all blank but the first three; a blank slot is 42 spaces, not an empty string.
  std::vector<std::string> items(50, std::string(42, ' '));
  items[0] = "ADAMS, AMY";
  items[1] = "BAKER, BOB";
  items[2] = "BROWN, BEA";
  // The first "b" goes to BAKER in slot 2 and the second to BROWN in slot 3, in the same way as
  // the letter jump among the grades.
  type("bb");
  keys({key::Enter});
  EXPECT_EQ(StudentPicker(items, " Pick a Student "), 3);
  EXPECT_TRUE(onScreen("left from before"));
  EXPECT_TRUE(onScreen(" Pick a Student "));
  EXPECT_TRUE(onScreen(" Press ESC to QUIT "));
  EXPECT_EQ(row(7).substr(19, 10), "ADAMS, AMY");

  keys({key::Esc});
  EXPECT_EQ(StudentPicker(items, " Pick a Student "), 0);
}

// The limit of 96 is 6 columns of 16 rows, rows 6 to 21. A hundred matching files are made so that
// four have no place, and the list must stop without spilling over its frame.
TEST_F(PickersTest, ExistingFilesListShowsAtMost96NamesInColumns) {
  // Which 96 of the names appear, and in what order, is left open, so each cell is only checked to
  // be one of the names made.
  std::set<std::string> made;
  for (int i = 0; i < 100; ++i) {
    // Counting from 100 keeps each name at 12 characters, CLASS100.GR1 to CLASS199.GR1, so each
    // one exactly fills its cell and a lost character would show.
    std::string name = "CLASS" + std::to_string(100 + i) + ".GR1";
    test::WriteFile(name, "");
    made.insert(name);
  }
  test::WriteFile("OTHER.GR2", "");
  ExistingFilesList("*.gr1");

  EXPECT_TRUE(onScreen(" Existing Files "));
  // 218 and 217 are ┌ and ┘ in code page 437. The frame runs from row 5 to row 22 over the full
  // width, which leaves the sixteen rows between for names.
  EXPECT_EQ(TheScreen().at(1, 5).ch, 218);
  EXPECT_EQ(TheScreen().at(80, 22).ch, 217);
  std::set<std::string> shown;
  for (int c = 0; c < 6; ++c)
    for (int r = 6; r <= 21; ++r) {
      // A column takes 13 cells, 12 for the name and one as a gap. Column 0 starts at index 1 and
      // column 5 at 1 + 13 * 5 = 66, ending at index 77.
      std::string cell = row(r).substr(1 + 13 * c, 12);
      // Cuts the trailing spaces. On an all-blank cell find_last_not_of gives npos, npos + 1 wraps
      // to 0 and the cell becomes empty, so the size check below reports it.
      cell.erase(cell.find_last_not_of(' ') + 1);
      EXPECT_EQ(cell.size(), 12u) << "column " << c << " row " << r;
      EXPECT_TRUE(made.count(cell)) << cell;
      shown.insert(cell);
    }
  // A set drops duplicates, so 96 entries mean that no name was shown twice.
  EXPECT_EQ(shown.size(), 96u);
  EXPECT_FALSE(onScreen("OTHER"));
  // Nothing beyond the sixth column: the right-hand frame stays whole.
  for (int r = 6; r <= 21; ++r) {
    // Index 78 is the gap after the sixth column. A seventh column would start at 1 + 13 * 6 = 79,
    // which is screen column 80, right on the frame's │ (179) tested next.
    EXPECT_TRUE(Blank(row(r).substr(78, 1))) << r;
    EXPECT_EQ(TheScreen().at(80, r).ch, 179) << r;
  }
}

// A long name is cut at 12 characters and loses its extension, so the gap before the next column
// stays free.
TEST_F(PickersTest, ExistingFilesListCutsLongNamesToTheirColumn) {
  test::WriteFile("AVERYLONGNAME.GR1", "");
  test::WriteFile("B.GR1", "");
  ExistingFilesList("*.GR1");
  std::string r6 = row(6), r7 = row(7);
  // Thirteen characters are taken, one more than a name may fill, so that the gap is compared too.
  std::string first = r6.substr(1, 13), second = r7.substr(1, 13);
  // The folder may list the two files in either order, so they are swapped if the short one came
  // first. rfind with position 0 looks only at the start of the string.
  if (first.rfind("B.GR1", 0) == 0) std::swap(first, second);
  EXPECT_EQ(first, "AVERYLONGNAM ");
  EXPECT_EQ(second, "B.GR1        ");
}

}  // namespace
}  // namespace rq

/*
 * Drives the colour screen with queued keys and checks what it leaves in three places: the
 * screen's cells, the shared scheme in Colours() and the text of RQ_COLORS.DAT. Keys have to be
 * queued before CustomizeColors is called, because the call reads them itself and comes back at
 * End or Esc. End asks the ColourSaveCheck it was given and then writes the file, while Esc puts
 * the scheme back. A failed write, a read-only file and a refused check each have a test that the
 * old file survives.
 */
#include "ui/customize_colors.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>

#include "platform/console/console.h"
#include "platform/files/replacing_save.h"
#include "platform/files/folders.h"
#include "platform/console/keys.h"
#include "platform/program/run_time_error.h"
#include "support/file_writers.h"
#include "support/screen_picture.h"
#include "support/test_support.h"
#include "ui/colours.h"
#include "ui/field_reader.h"

namespace rq {
namespace {

using test::ReadFile;
using test::WriteFile;

class CustomizeColorsTest : public test::ScreenTest {};

// The check gets the path, the old text and the new text; true lets the save go ahead. The last
// test passes a check of its own that answers false.
const ColourSaveCheck SaveAlways = [](const std::string&, const std::string&, const std::string&) {
  return true;
};

// Builds the expected text without ColourFileText, so a wrong format there cannot hide itself.
// SixLines(2, 2, 3, 4, 5, 6) starts "2\r\n2\r\n3\r\n", with a line end after the sixth number too.
std::string SixLines(int a, int b, int c, int d, int e, int f) {
  std::string s;
  for (int v : {a, b, c, d, e, f}) s += std::to_string(v) + "\r\n";
  return s;
}

TEST_F(CustomizeColorsTest, ScreenShowsInstructionsAndThreeSampleBoxes) {
  // Esc is queued only to end the call; what was drawn is still on the screen afterwards and can
  // be read.
  keys({key::Esc});
  CustomizeColors(SaveAlways);
  EXPECT_NE(row(2).find("Press F2 to change Standard Foreground, F3 to change Standard Background"),
            std::string::npos);
  EXPECT_NE(row(6).find("Press ESC to quit without changes       Press END to save changes"),
            std::string::npos);
  EXPECT_NE(row(11).find("Standard Window Colors"), std::string::npos);
  EXPECT_NE(row(15).find("Help Window Colors"), std::string::npos);
  EXPECT_NE(row(19).find("Error Window Colors"), std::string::npos);
  // Each sample box stands in its own role's colours (defaults: 15 on 0,
  // 0 on 15, 0 on 15).
  EXPECT_EQ(TheScreen().at(40, 11).attr, AttrOf(15, 0));
  EXPECT_EQ(TheScreen().at(40, 15).attr, AttrOf(0, 15));
  // Columns and rows count from 1, so this cell is the top left corner of the error box, whose
  // text stands on row 19.
  EXPECT_EQ(TheScreen().at(10, 18).ch, 201);  // double frame corner
}

// The whole screen in a scheme of distinct roles: the keys' box and the
// standard sample in the standard colours, the help and error samples each
// in its own.
const test::ScreenPicture kColoursScreen{{
    " ╔═══════════════════════════════════════════════════════════════════════════╗  ",
    " ║ Press F2 to change Standard Foreground, F3 to change Standard Background  ║  ",
    " ║ Press F4 to change Help Foreground,     F5 to change Help Background      ║  ",
    " ║ Press F6 to change Error Foreground,    F7 to change Error Background     ║  ",
    " ║                                                                           ║  ",
    " ║ Press ESC to quit without changes       Press END to save changes         ║  ",
    " ║                                                                           ║  ",
    " ╚═══════════════════════════════════════════════════════════════════════════╝  ",
    "                                                                                ",
    "         ╔═══════════════════════════════════════════════════════════╗          ",
    "         ║                  Standard Window Colors                   ║          ",
    "         ╚═══════════════════════════════════════════════════════════╝          ",
    "                                                                                ",
    "         ╔═══════════════════════════════════════════════════════════╗          ",
    "         ║                    Help Window Colors                     ║          ",
    "         ╚═══════════════════════════════════════════════════════════╝          ",
    "                                                                                ",
    "         ╔═══════════════════════════════════════════════════════════╗          ",
    "         ║                    Error Window Colors                    ║          ",
    "         ╚═══════════════════════════════════════════════════════════╝          ",
    "                                                                                ",
    "                                                                                ",
    "                                                                                ",
    "                                                                                ",
    "                                                                                ",
}, {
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
    ".........hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh..........",
    ".........hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh..........",
    ".........hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh..........",
    "................................................................................",
    ".........eeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeee..........",
    ".........eeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeee..........",
    ".........eeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeee..........",
}};

TEST_F(CustomizeColorsTest, TheScreenAsAWhole) {
  // With the defaults, help and error are both 0 on 15 and the picture could not tell one box from
  // the other.
  Colours() = test::DistinctColours();
  // Asked for before the call, since the picture is taken while CustomizeColors runs.
  takePictureWhen("Standard Window Colors");
  keys({key::Esc});
  CustomizeColors(SaveAlways);
  EXPECT_TRUE(test::SamePicture(kColoursScreen, picture()));
}

TEST_F(CustomizeColorsTest, EachFunctionKeyStepsItsOwnColourAndWraps) {
  struct Case {
    int key;
    ColourScheme start;
    ColourScheme expected;
  };
  // Foregrounds run from 0 to 15 and backgrounds from 0 to 7, so F2 takes 15 to 0 and F3 takes 7
  // to 0. The starting backgrounds are all within 0 to 7, because a larger one would be changed by
  // any key and blur what the case shows. The 'x' row proves that other keys step nothing.
  const Case cases[] = {
      {key::F2, {15, 0, 0, 7, 0, 7}, {0, 0, 0, 7, 0, 7}},
      {key::F3, {15, 7, 0, 7, 0, 7}, {15, 0, 0, 7, 0, 7}},
      {key::F4, {15, 0, 3, 7, 0, 7}, {15, 0, 4, 7, 0, 7}},
      {key::F5, {15, 0, 0, 7, 0, 7}, {15, 0, 0, 0, 0, 7}},
      {key::F6, {15, 0, 0, 7, 14, 7}, {15, 0, 0, 7, 15, 7}},
      {key::F7, {15, 0, 0, 7, 0, 2}, {15, 0, 0, 7, 0, 3}},
      {'x', {15, 0, 0, 7, 0, 2}, {15, 0, 0, 7, 0, 2}},
  };
  for (const Case& c : cases) {
    // The scheme is shared and the previous case has changed it, so each case sets its own start.
    Colours() = c.start;
    // End keeps the stepped colour; Esc would restore the start and hide the step.
    keys({c.key, key::End});
    CustomizeColors(SaveAlways);
    // All six fields are compared, so a key that also moves another role's colour is caught; the
    // key's code is printed to tell the cases apart.
    EXPECT_EQ(Colours().standardFg, c.expected.standardFg) << c.key;
    EXPECT_EQ(Colours().standardBg, c.expected.standardBg) << c.key;
    EXPECT_EQ(Colours().helpFg, c.expected.helpFg) << c.key;
    EXPECT_EQ(Colours().helpBg, c.expected.helpBg) << c.key;
    EXPECT_EQ(Colours().errorFg, c.expected.errorFg) << c.key;
    EXPECT_EQ(Colours().errorBg, c.expected.errorBg) << c.key;
  }
}

TEST_F(CustomizeColorsTest, EightStepsOfBackgroundComeBackToTheStartAndAreSaved) {
  Colours() = ColourScheme{14, 3, 0, 7, 0, 7};
  // The background goes 4, 5, 6, 7, 0, 1, 2 and back to 3.
  keys({key::F3, key::F3, key::F3, key::F3, key::F3, key::F3, key::F3, key::F3, key::End});
  CustomizeColors(SaveAlways);
  EXPECT_EQ(Colours().standardBg, 3);
  // End writes the file even though the scheme is the same as at the start.
  EXPECT_EQ(ReadFile("RQ_COLORS.DAT"), SixLines(14, 3, 0, 7, 0, 7));
}

TEST_F(CustomizeColorsTest, EscRestoresEveryColourAndLeavesTheFileUntouched) {
  // Backgrounds 12 and 15 cannot be reached by stepping, so Esc passes only if it brings back the
  // values as loaded, not as brought into range.
  const std::string original = "15\r\n12\r\n0\r\n15\r\n0\r\n15\r\n";
  WriteFile("RQ_COLORS.DAT", original);
  LoadColours();
  // Every colour is stepped at least once; the second F2 takes the standard foreground on from 0
  // to 1.
  keys({key::F2, key::F3, key::F4, key::F5, key::F6, key::F7, key::F2, key::Esc});
  CustomizeColors(SaveAlways);
  EXPECT_EQ(Colours().standardFg, 15);
  EXPECT_EQ(Colours().standardBg, 12);
  EXPECT_EQ(Colours().helpFg, 0);
  EXPECT_EQ(Colours().helpBg, 15);
  EXPECT_EQ(Colours().errorFg, 0);
  EXPECT_EQ(Colours().errorBg, 15);
  EXPECT_EQ(ReadFile("RQ_COLORS.DAT"), original);
  // The colour file is still alone in the folder, with no working copy beside it.
  EXPECT_EQ(FindFiles("*.*").size(), 1u);
}

TEST_F(CustomizeColorsTest, EscWithoutColourFileCreatesNone) {
  keys({key::F2, key::Esc});
  CustomizeColors(SaveAlways);
  EXPECT_TRUE(FindFiles("*.*").empty());
}

TEST_F(CustomizeColorsTest, EndWithoutChangesWritesTheValuesBroughtIntoRange) {
  // The defaults' background 15 is written as 7; a negative value from a
  // hand-edited file still lands on a colour.
  Colours() = ColourScheme{15, 0, 0, 15, -1, 15};
  // No colour key comes first, so the values are brought into range without any step.
  keys({key::End});
  CustomizeColors(SaveAlways);
  // Background 15 loses 8 and becomes 7; foreground -1 counts back from 16 and becomes 15.
  EXPECT_EQ(ReadFile("RQ_COLORS.DAT"), SixLines(15, 0, 0, 7, 15, 7));
}

TEST_F(CustomizeColorsTest, ExistingColourFileKeepsItsNameOnDisk) {
  // The name is in small letters and the numbers share one line; the save keeps the first and
  // replaces the second with six lines.
  WriteFile("rq_colors.dat", "1 2 3 4 5 6\r\n");
  LoadColours();
  keys({key::F2, key::End});
  CustomizeColors(SaveAlways);
  auto names = FindFiles("*.*");
  // Has to stop the test on a wrong count, as names[0] is read next. Where file names are
  // case-sensitive, a save under the capital name would show up here as a second file.
  ASSERT_EQ(names.size(), 1u);
  EXPECT_EQ(names[0], "rq_colors.dat");
  EXPECT_EQ(ReadFile("rq_colors.dat"), SixLines(2, 2, 3, 4, 5, 6));
}

TEST_F(CustomizeColorsTest, OutOfRangeBackgroundBecomesInRangeAtTheFirstKey) {
  WriteFile("RQ_COLORS.DAT", "15\r\n12\r\n0\r\n15\r\n0\r\n15\r\n");
  LoadColours();
  // 'a' changes no colour, yet it is enough to bring background 12 down to 4 (12 - 8) and both 15s
  // down to 7.
  keys({'a', key::End});
  CustomizeColors(SaveAlways);
  EXPECT_EQ(Colours().standardBg, 4);
  // The sample box has been redrawn too, so screen, scheme and file agree.
  EXPECT_EQ(TheScreen().at(40, 11).attr, AttrOf(15, 4));
  EXPECT_EQ(ReadFile("RQ_COLORS.DAT"), SixLines(15, 4, 0, 7, 0, 7));
}

TEST_F(CustomizeColorsTest, FirstDrawingUsesTheColoursAsLoaded) {
  Colours() = ColourScheme{15, 12, 0, 15, 0, 15};
  // With no key queued the first read throws, which leaves the first drawing on the screen. Any
  // key at all would already have turned background 12 into 4.
  keys({});
  EXPECT_THROW(CustomizeColors(SaveAlways), KeysExhausted);
  EXPECT_EQ(TheScreen().at(40, 11).attr, AttrOf(15, 12));
}

TEST_F(CustomizeColorsTest, NewColoursReachTheReaderAtOnce) {
  Colours() = ColourScheme{15, 0, 0, 7, 0, 7};
  keys({key::F3, key::End});
  CustomizeColors(SaveAlways);
  // CustomizeColors has used up its own keys, so the reader needs an Enter of its own.
  keys({key::Enter});
  ReadText(10, 5, "Name ", 8, "");
  EXPECT_EQ(TheScreen().at(10, 5).attr, AttrOf(15, 1));
  // "Name " is five characters from column 10, so column 15 is the first cell of the field; prompt
  // and field both show the background F3 stepped from 0 to 1.
  EXPECT_EQ(TheScreen().at(15, 5).attr, AttrOf(15, 1));
}

TEST_F(CustomizeColorsTest, FailedWriteOfTheColourFileKeepsTheOldFileAndItsColours) {
  const std::string original = "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n";
  WriteFile("RQ_COLORS.DAT", original);
  // The file is not loaded here, so this is the scheme in force before the call and not the file's
  // 1 to 6.
  const ColourScheme before = Colours();
  // Created once the original file is in place, so the single call counted below is the save that
  // End starts.
  test::FailingWrites failing;
  // The last Enter acknowledges the error line; keysLeft() below shows that it was read.
  keys({key::F2, key::End, key::Enter});
  CustomizeColors(SaveAlways);
  EXPECT_EQ(backend.keysLeft(), 0u);
  EXPECT_EQ(failing.calls(), 1);
  EXPECT_TRUE(seenOnScreen(" Error writing file - nothing changed "));
  EXPECT_EQ(ReadFile("RQ_COLORS.DAT"), original);
  // F2 had already stepped this colour, so equality means the failed save took the step back.
  EXPECT_EQ(Colours().standardFg, before.standardFg);
  EXPECT_EQ(FindFiles("*.*"), (std::vector<std::string>{"RQ_COLORS.DAT"}));
}

TEST_F(CustomizeColorsTest, ReadOnlyColourFileIsNotWrittenOverAndStopsTheProgram) {
  const std::string original = "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n";
  WriteFile("RQ_COLORS.DAT", original);
  // The rest means nothing if the file stays writable, so a failed chmod ends the test here.
  ASSERT_EQ(::chmod("RQ_COLORS.DAT", 0444), 0);
  keys({key::F2, key::End});
  try {
    CustomizeColors(SaveAlways);
    // Reached only when CustomizeColors returns normally. Unlike a write that fails, a read-only
    // file is not answered with a message and a key but with a RunTimeStop.
    ADD_FAILURE() << "no stop";
  } catch (const RunTimeStop& stop) {
    EXPECT_EQ(stop.code, dos_error::AccessDenied);
  }
  EXPECT_EQ(ReadFile("RQ_COLORS.DAT"), original);
  EXPECT_EQ(FindFiles("*.*").size(), 1u);
  ::chmod("RQ_COLORS.DAT", 0644);
}

TEST_F(CustomizeColorsTest, ASaveTheCheckRefusesChangesNeitherTheFileNorTheColours) {
  test::WriteFile("RQ_COLORS.DAT", SixLines(7, 0, 15, 1, 14, 4));
  LoadColours();
  const ColourScheme before = Colours();
  std::string asked;
  // Nothing is queued after End: a refused save returns without asking for a key, and a further
  // read would throw KeysExhausted.
  keys({key::F2, key::End});
  CustomizeColors([&](const std::string& path, const std::string& old, const std::string& now) {
    // Joining the three arguments lets one comparison check the path, the old text and the new
    // text, and an empty string would show that the check was never asked.
    asked = path + "|" + old + "|" + now;
    return false;
  });
  // Only the first number differs, 7 against 8, which is F2's one step.
  EXPECT_EQ(asked, "RQ_COLORS.DAT|" + SixLines(7, 0, 15, 1, 14, 4) + "|" + SixLines(8, 0, 15, 1, 14, 4));
  EXPECT_EQ(test::ReadFile("RQ_COLORS.DAT"), SixLines(7, 0, 15, 1, 14, 4));
  EXPECT_EQ(Colours().standardFg, before.standardFg);
}

}  // namespace
}  // namespace rq

// The class summary preview as a whole screen: its two boxes and the
// shortened report lines between them.
#include <gtest/gtest.h>

#include "platform/console/keys.h"
#include "reports/report_procedures.h"
#include "reports/sample_district.h"
#include "support/screen_picture.h"
#include "ui/colours.h"

namespace rq {
namespace {

// Compares one whole screen of the class summary flow, characters and colours, with a picture
// written out by hand. The picture is two blocks of 25 rows by 80 columns: the first holds the
// text and the second one letter for each cell, so a moved border and a changed colour both fail.
// The test queues all its keys first, asks for a picture when the preview's title appears, then
// runs the flow, which uses up the keys on its way in and out. Only then are the two pictures
// compared.
const test::ScreenPicture kPreview{{
    "┌──────────────────────────────────────────────────────────────────────────────┐",
    "│                        Class Summary Printout Preview                        │",
    "│                        Use the Page UP, Page DOWN and                        │",
    "│                       the ARROW keys to scroll display                       │",
    "└──────────────────────────────────────────────────────────────────────────────┘",
    " ┌───────────────────────────────────────────────────────────────────────────┐  ",
    " │         ~     Rollquill V1.04a                                            │  ",
    " │         ~ss Summary Report for Sep 93  SMITH - First grade                │  ",
    " │         ~                                                                 │  ",
    " │         ~ |0|0|0|0|0| e  |  a |  |                                        │  ",
    " │         ~ |9|9|9|9|9| n  |  b | t|                                        │  ",
    " │         ~ |/|/|/|/|/| r  |  s | a|                                        │  ",
    " │         ~ |0|0|0|0|0| o  |  e | r|                                        │  ",
    " │         ~ |1|2|3|6|7| l  |  n | d|                                        │  ",
    " │         ~ |/|/|/|/|/| l  |  c | i|                                        │  ",
    " │         ~ |9|9|9|9|9| e  |  e | e|                                        │  ",
    " │         ~ |3|3|3|3|3| d  |  s | s|                                        │  ",
    " │ADAMS, AM~N|A|T| |F| | 5.0| 1.5| 1|                                        │  ",
    " │BAKER, BO~N| | | | | | 5.0| 0.0| 0|                                        ↓  ",
    " └───────────────────────────────────────────────────────────────────────────┘  ",
    "┌──────────────────────────────────────────────────────────────────────────────┐",
    "│                       Press the ESC key when finished                        │",
    "│                         previewing the Class Summary                         │",
    "│                       You may then print the Summmary                        │",
    "└──────────────────────────────────────────────────────────────────────────────┘",
}, {
    "hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh",
    "hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh",
    "hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh",
    "hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh",
    "hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh",
    "................................................................................",
    "..hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh...",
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
    "hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh",
    "hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh",
}};

// Adds nothing to ScreenTest; it gives the test a suite name of its own while the key queue and
// the picture taking come from the base.
class ClassSummaryPicture : public test::ScreenTest {};

// Thirteen report lines fit in the middle box: three of title, eight of dates written downwards,
// then ADAMS and BAKER. COOK would be the fourteenth, so the box's last row ends in a down arrow
// instead of its border. The first line is the marked one, which is why the seventh row of the
// colour block has 75 h's between dots.
TEST_F(ClassSummaryPicture, ThePreviewOfSmithInSeptember) {
  test::WriteSampleDistrict();
  // The colours must be in place before the flow draws, because the expected letters are compared
  // with what was painted, not with the colours set afterwards.
  Colours() = test::DistinctColours();
  // Asked for before the flow runs: the flow goes on through the print question and the pickers to
  // its end, so the preview is long gone from the screen when the comparison is made.
  takePictureWhen(" Class Summary Printout Preview ");
  // September, the seventh grade level (first grade), the first class.
  for (int i = 0; i < 8; ++i) keys({key::Down});
  // Eight Downs from January reach the ninth month, and Enter takes it.
  keys({key::Enter});
  for (int i = 0; i < 6; ++i) keys({key::Down});
  // The first Enter takes the grade level. In the class list one Down passes the \"..\" entry and
  // Enter opens the first class. Esc closes the preview, N declines the printout, and the last
  // three Escs leave the class, grade and month pickers, so that the flow can return.
  keys({key::Enter, key::Down, key::Enter, key::Esc, 'N', key::Esc, key::Esc, key::Esc});
  ClassSummaryFlow();
  // The picture holds the shortened lines, not the printed ones: \"ADAMS, AMY\" reads \"ADAMS,
  // AM~N|\" because columns 10 to 19 give way to a single tilde.
  EXPECT_TRUE(test::SamePicture(kPreview, picture()));
}

}  // namespace
}  // namespace rq

// The message a class creation leaves when no calendar was picked, as a
// whole screen: everything else cleared, the message highlighted.
#include <gtest/gtest.h>

#include "file_procedures/file_procedures.h"
#include "platform/console/keys.h"
#include "support/screen_picture.h"
#include "support/test_support.h"

namespace rq {
namespace {

using NoFileSelectedPicture = test::ScreenTest;

// The message is 18 characters long with its blanks, so centring it on 80 columns starts it at (80
// - 18) / 2 = 31. The text grid therefore has 31 blanks before the N, while the highlight grid has
// 30 dots and then 18 h's, because the blank on either side is highlighted too. The highlight rows
// are given only down to row 12, the last one with an h.
const test::ScreenPicture kNoFileSelected{{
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
    "                               No file selected                                 ",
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
    "..............................hhhhhhhhhhhhhhhhhh................................",
}};

// Needs a folder without calendars. With one there, the browser would show a list and take the
// typed letters as a choice in it, and the queued keys would no longer fit the dialogue.
TEST_F(NoFileSelectedPicture, ACalendarNameThatNamesNoFileEndsOnTheMessageAlone) {
  type("GHOST");  // no calendar in the folder: the browser asks for a name
  // Enter submits the name, x answers the message that no such file was found, Esc leaves the
  // browser that comes back, and the last Enter answers the closing message.
  keys({key::Enter, 'x', key::Esc, key::Enter});
  // Set before the procedure runs, since the call below plays the whole dialogue and returns only
  // after the message has been answered.
  takePictureWhen(" No file selected ");
  CreateEmptyClass();
  // A key left over would mean that the dialogue ended before reaching the last message.
  EXPECT_EQ(backend.keysLeft(), 0u);
  // Comparing the whole screen also catches remains of the browser or its prompt, which a check of
  // the message at its own position would let pass.
  EXPECT_TRUE(test::SamePicture(kNoFileSelected, picture()));
}

}  // namespace
}  // namespace rq

// A whole 80 x 25 screen as a test states it: 25 lines of 80 glyphs and a
// parallel picture of 25 lines of 80 colour-role letters, compared whole
// with the rows that differ shown one above the other on failure.
//
// Role letters, by the colour scheme in force when the picture is taken:
//   .  standard          h  help            e  error
//   p  a highlighted pick (error foreground on the help background)
//   k  a menu's hot letter (help foreground on the standard background)
//   b  the menu's desktop (bright white on blue)
//   ?  any other attribute
// Roles whose attributes coincide read as the first in that list, so tests
// of roles set a scheme in which they differ (DistinctColours).
// The rows of roles below the last one with colour in it may be left out:
// those rows are standard, and a picture of a mostly plain screen shows
// only where its colour is.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/console/screen.h"
#include "ui/colours.h"

namespace rq::test {

struct ScreenPicture {
  std::vector<std::string> text;   // UTF-8, as a UTF-8 terminal shows the code page
  std::vector<std::string> roles;  // one role letter a cell; rows left out below: standard
};

// A scheme in which every role above has an attribute of its own.
ColourScheme DistinctColours();

ScreenPicture PictureOf(const ScreenCells& cells);

// Equal when both pictures agree in every line; otherwise the rows that
// differ, expected above actual, with the differing columns marked.
::testing::AssertionResult SamePicture(const ScreenPicture& expected, const ScreenPicture& actual);

// The picture with the folder, wherever it stands in the text, written as
// the pattern its temporary name was made from, the row's width kept (the
// folder is longer on Windows).
ScreenPicture WithFolderAsPattern(ScreenPicture picture, const std::string& folder);

// The picture as C++ source, for writing a new golden picture from a screen
// checked by eye.
std::string PictureSource(const ScreenPicture& picture);

}  // namespace rq::test

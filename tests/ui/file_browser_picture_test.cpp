// The file browser as a whole screen: its frame, the listing with the
// current line highlighted, the count line.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/console/keys.h"
#include "support/fixed_file_date.h"
#include "support/screen_picture.h"
#include "support/test_support.h"
#include "ui/colours.h"
#include "ui/file_browser.h"

namespace rq {
namespace {

using test::ScreenPicture;

// Adds to the screen fixture a picture that can be compared with a constant although the test
// folder's name is not fixed.
class FileBrowserPicture : public test::ScreenTest {
 protected:
  // The listing shows the folder's path on its fifth row. The real path is replaced by the pattern
  // that kListing holds there, /tmp/rqtest-XXXXXX.
  ScreenPicture pictureWithFolder() const { return test::WithFolderAsPattern(picture(), dir); }
};

// The first block holds the characters and the second the colours, one letter to a cell. The h
// cells on row 9 are the highlight, which starts on FALL93.CAL, the first file, and not on the
// folders above it; it covers the 57 cells inside the frame and leaves the frame alone. The count
// line adds up the files only: 2 x 2805 = 5610.
const ScreenPicture kListing{{
    "                                                                                ",
    "                                                                                ",
    "                                                                                ",
    "          ┌─────────────────  Directory of Files  ──────────────────┐           ",
    "          │ /tmp/rqtest-XXXXXX                                      │           ",
    "          │─────────────────────────────────────────────────────────│           ",
    "          │ ..                               <DIR>                  │           ",
    "          │ OLD                              <DIR>  09/01/93 08:30  │           ",
    "          │ FALL93.CAL                        2805  09/01/93 08:30  │           ",
    "          │ SPRING94.CAL                      2805  09/01/93 08:30  │           ",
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
    "          │ 2 files  5610 bytes                           Native Up │           ",
    "          └─ F2 Sort  F3 Order  Alt-C Dir  Alt-B Back  Alt-Z Size ──┘           ",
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
    "...........hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh............",
}};

TEST_F(FileBrowserPicture, TheListingOfACalendarMask) {
  Colours() = test::DistinctColours();
  test::LayDatedFile("FALL93.CAL", 2805);
  test::LayDatedFile("SPRING94.CAL", 2805);
  // Does not match the mask, so it must be missing from the listing and from the totals; counted
  // in, it would make 3 files and 26110 bytes.
  test::LayDatedFile("SMITH.GR1", 20500);
  // A folder is listed although its name does not match *.CAL either.
  ASSERT_EQ(::mkdir("OLD", 0755), 0);
  // A new folder carries the time of the test run, while the picture expects 09/01/93 08:30.
  test::GiveFixedDate("OLD");
  // Picture and key are both arranged first, because BrowseFiles reads the keys itself and returns
  // only after Esc.
  takePictureWhen("Directory of Files");
  keys({key::Esc});
  BrowseFiles("*.CAL");
  // Compares the picture with the folder's name replaced; the plain picture() would differ on the
  // path row.
  EXPECT_TRUE(test::SamePicture(kListing, pictureWithFolder()));
}

}  // namespace
}  // namespace rq

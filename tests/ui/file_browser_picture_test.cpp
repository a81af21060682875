// The file browser as a whole screen: its frame, the listing with the
// current line highlighted, the count line.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utime.h>

#include <ctime>

#include "platform/keys.h"
#include "support/screen_picture.h"
#include "support/test_support.h"
#include "ui/colours.h"
#include "ui/file_browser.h"

namespace rq {
namespace {

using test::ScreenPicture;

class FileBrowserPicture : public test::ScreenTest {
 protected:
  // Files and folders dated 1 September 1993, 8:30 in the local time, so
  // the listing reads the same on any day in any zone.
  static void Date(const std::string& name) {
    std::tm t{};
    t.tm_year = 93;
    t.tm_mon = 8;
    t.tm_mday = 1;
    t.tm_hour = 8;
    t.tm_min = 30;
    t.tm_isdst = -1;
    const std::time_t when = std::mktime(&t);
    const utimbuf fixed{when, when};
    ASSERT_EQ(::utime(name.c_str(), &fixed), 0);
  }
  static void Lay(const std::string& name, size_t size) {
    test::WriteFile(name, std::string(size, 'x'));
    Date(name);
  }
  // The picture with the test's temporary folder named as its pattern.
  ScreenPicture pictureWithFolder() const {
    ScreenPicture p = picture();
    for (std::string& line : p.text)
      if (size_t at = line.find(dir); at != std::string::npos)
        line.replace(at, dir.size(), "/tmp/rqtest-XXXXXX");
    return p;
  }
};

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
}};

TEST_F(FileBrowserPicture, TheListingOfACalendarMask) {
  Colours() = test::DistinctColours();
  Lay("FALL93.CAL", 2805);
  Lay("SPRING94.CAL", 2805);
  Lay("SMITH.GR1", 20500);
  ASSERT_EQ(::mkdir("OLD", 0755), 0);
  Date("OLD");
  takePictureWhen("Directory of Files");
  keys({key::Esc});
  BrowseFiles("*.CAL");
  EXPECT_TRUE(test::SamePicture(kListing, pictureWithFolder()));
}

}  // namespace
}  // namespace rq

// The file browser as a whole screen: its frame, the listing with the
// current line highlighted, the count line.
#include <gtest/gtest.h>
#include <sys/stat.h>
#ifdef _WIN32
#include <windows.h>
#else
#include <utime.h>
#endif

#include <ctime>

#include "platform/console/keys.h"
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
#ifdef _WIN32
    // The C library's utime opens no folder there; the handle's own call does.
    HANDLE h = CreateFileA(name.c_str(), FILE_WRITE_ATTRIBUTES,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE) << name;
    const ULONGLONG steps = static_cast<ULONGLONG>(when) * 10000000 + 116444736000000000ULL;
    const FILETIME fixed{static_cast<DWORD>(steps), static_cast<DWORD>(steps >> 32)};
    const BOOL set = SetFileTime(h, nullptr, nullptr, &fixed);
    CloseHandle(h);
    ASSERT_TRUE(set) << name;
#else
    const utimbuf fixed{when, when};
    ASSERT_EQ(::utime(name.c_str(), &fixed), 0);
#endif
  }
  static void Lay(const std::string& name, size_t size) {
    test::WriteFile(name, std::string(size, 'x'));
    Date(name);
  }
  // The picture with the test's temporary folder named as its pattern, the
  // row's width kept (the folder is longer on Windows).
  ScreenPicture pictureWithFolder() const {
    ScreenPicture p = picture();
    std::string pattern = "/tmp/rqtest-XXXXXX";
    if (pattern.size() < dir.size()) pattern.resize(dir.size(), ' ');
    for (std::string& line : p.text)
      if (size_t at = line.find(dir); at != std::string::npos) line.replace(at, dir.size(), pattern);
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

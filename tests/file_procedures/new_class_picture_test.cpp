// The name a new class is asked for, as a whole screen: the names of the
// grade level already taken framed below the title, the prompt's box at
// the foot.
#include <gtest/gtest.h>

#include "data/data_fixtures.h"
#include "file_procedures/file_procedures.h"
#include "platform/console/keys.h"
#include "support/screen_picture.h"
#include "support/test_support.h"
#include "ui/colours.h"

namespace rq {
namespace {

using NewClassPicture = test::ScreenTest;

// One first-grade class there already (one, so the folder's own order
// cannot change the list), and a second grade's left out.
const test::ScreenPicture kNewClassName{{
    "              ╔═════════════════════════════════════════════════╗               ",
    "              ║                 Existing Files                  ║               ",
    "              ╚═════════════════════════════════════════════════╝               ",
    "                                                                                ",
    "┌──────────────────────────────────────────────────────────────────────────────┐",
    "│SMITH.GR1                                                                     │",
    "│                                                                              │",
    "│                                                                              │",
    "│                                                                              │",
    "│                                                                              │",
    "│                                                                              │",
    "│                                                                              │",
    "│                                                                              │",
    "│                                                                              │",
    "│                                                                              │",
    "│                                                                              │",
    "│                                                                              │",
    "│                                                                              │",
    "│                                                                              │",
    "│                                                                              │",
    "│                                                                              │",
    "└──────────────────────────────────────────────────────────────────────────────┘",
    "                       ╔═════════════════════════════╗                          ",
    "                       ║ Enter New File Name         ║                          ",
    "                       ╚═════════════════════════════╝                          ",
}, {
    "..............hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh...............",
    "..............hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh...............",
    "..............hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh...............",
}};

TEST_F(NewClassPicture, TheNameAskedWithTheNamesTaken) {
  Colours() = test::DistinctColours();
  std::string calendar;
  for (int i = 1; i <= 254; ++i) calendar += test::CalendarRecord(8, "09/01/93", 1, ' ');
  test::WriteFile("FALL93.CAL", calendar + std::string(11, '\0'));
  test::WriteFile("SMITH.GR1", "");
  test::WriteFile("JONES.GR2", "");
  takePictureWhen("Enter New File Name");
  type("F");
  // The calendar, first grade, then Esc at the name and at the calendar
  // asked for again, and a key for " No file selected ".
  keys({key::Enter, key::Down, key::Down, key::Down, key::Down, key::Down, key::Down, key::Enter,
        key::Esc, key::Esc, key::Enter});
  CreateEmptyClass();
  EXPECT_EQ(backend.keysLeft(), 0u);
  EXPECT_TRUE(test::SamePicture(kNewClassName, picture()));
}

}  // namespace
}  // namespace rq

/*
 * Checks that FitPath shortens a path from the front to the room given.
 */
#include "ui/path_text.h"

#include <gtest/gtest.h>

namespace rq {
namespace {

TEST(FitPath, TooLongLosesItsBeginningAndKeepsTheFileName) {
  // 23 characters in 22 become three dots and the last 19; room for 3 leaves no place for dots,
  // just "CAL".
  struct {
    std::string path;
    size_t room;
    std::string shown;
  } cases[] = {
      {"SMITH.GR1", 20, "SMITH.GR1"},
      {"/home/office/FALL93.CAL", 23, "/home/office/FALL93.CAL"},
      {"/home/office/FALL93.CAL", 22, "...e/office/FALL93.CAL"},
      {"/home/office/district/FALL93.CAL", 13, "...FALL93.CAL"},
      {"/home/office/FALL93.CAL", 3, "CAL"},
      {"", 5, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FitPath(c.path, c.room), c.shown) << c.path << " in " << c.room;
    EXPECT_LE(FitPath(c.path, c.room).size(), c.room);
  }
}

}  // namespace
}  // namespace rq

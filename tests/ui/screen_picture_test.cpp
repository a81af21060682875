// The whole-screen pictures the screen tests compare: a failure must show
// where the screens part, and a cell's colour role must come from the
// scheme in force.
#include "support/screen_picture.h"

#include <gtest/gtest.h>

#include "platform/console/screen.h"
#include "ui/colours.h"

namespace rq {
namespace {

class ScreenPictureTest : public ::testing::Test {
 protected:
  void SetUp() override { Colours() = test::DistinctColours(); }
  void TearDown() override { Colours() = ColourScheme{}; }
};

TEST_F(ScreenPictureTest, RolesFollowTheScheme) {
  Screen s;
  s.clear(StandardAttr());
  s.write(1, 1, "Help", HelpAttr());
  s.write(1, 2, "Error", ErrorAttr());
  s.write(1, 3, "\xB1", AttrOf(15, 1));
  s.write(1, 4, "?", AttrOf(2, 5));
  const test::ScreenPicture p = test::PictureOf(s.cells());
  ASSERT_EQ(p.text.size(), 25u);
  ASSERT_EQ(p.roles.size(), 25u);
  EXPECT_EQ(p.text[0].substr(0, 5), "Help ");
  EXPECT_EQ(p.text[2].substr(0, 3), "\u2592");  // the shade as a UTF-8 terminal shows it
  EXPECT_EQ(p.roles[0].substr(0, 5), "hhhh.");
  EXPECT_EQ(p.roles[1].substr(0, 6), "eeeee.");
  EXPECT_EQ(p.roles[2].substr(0, 2), "b.");
  EXPECT_EQ(p.roles[3].substr(0, 2), "?.");
}

TEST_F(ScreenPictureTest, AFailureNamesTheRowAndMarksTheColumns) {
  Screen s;
  s.clear(StandardAttr());
  s.write(3, 7, "Which month", StandardAttr());
  const test::ScreenPicture expected = test::PictureOf(s.cells());
  s.write(9, 7, "W", HelpAttr());
  const ::testing::AssertionResult r = test::SamePicture(expected, test::PictureOf(s.cells()));
  ASSERT_FALSE(r);
  const std::string message = r.message();
  EXPECT_NE(message.find("text row 7:"), std::string::npos) << message;
  EXPECT_NE(message.find("roles row 7:"), std::string::npos) << message;
  EXPECT_EQ(message.find("row 6:"), std::string::npos) << message;
  // The mark stands under the ninth column of the row.
  EXPECT_NE(message.find("\n" + std::string(12 + 8, ' ') + "^"), std::string::npos) << message;
  EXPECT_TRUE(test::SamePicture(expected, expected));
}

// A picture may leave out its rows of roles below the last in colour:
// they must then be standard on the screen, and its source leaves them out.
TEST_F(ScreenPictureTest, RolesLeftOutBelowAreStandard) {
  Screen s;
  s.clear(StandardAttr());
  s.write(1, 2, "Title", HelpAttr());
  test::ScreenPicture shortened = test::PictureOf(s.cells());
  shortened.roles.resize(2);
  EXPECT_TRUE(test::SamePicture(shortened, test::PictureOf(s.cells())));
  const std::string source = test::PictureSource(test::PictureOf(s.cells()));
  EXPECT_NE(source.find("\"hhhhh....."), std::string::npos) << source;
  EXPECT_EQ(source.find("\"" + std::string(80, '.') + "\""), source.rfind("\"" + std::string(80, '.') + "\""))
      << "only the first row stays, above the one in colour:\n" << source;

  s.write(1, 20, "!", ErrorAttr());
  const ::testing::AssertionResult r = test::SamePicture(shortened, test::PictureOf(s.cells()));
  ASSERT_FALSE(r);
  EXPECT_NE(std::string(r.message()).find("roles row 20:"), std::string::npos) << r.message();
}

}  // namespace
}  // namespace rq

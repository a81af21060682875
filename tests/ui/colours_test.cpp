/*
 * Checks the colour file's text form in both directions, and the screen attributes that follow
 * from a loaded scheme. The parsing cases hand strings straight to ParseColourText. The file cases
 * go through LoadColours, which fills the scheme shared through Colours(), and then read the
 * attribute functions.
 */
#include "ui/colours.h"

#include <gtest/gtest.h>

#include "platform/program/run_time_error.h"
#include "support/test_support.h"

namespace rq {
namespace {

using ColoursTest = test::ScreenTest;

// A field added to ColourScheme has to be added here as well, or the parsing tests would pass with
// a wrong value in it.
bool Same(const ColourScheme& a, const ColourScheme& b) {
  return a.standardFg == b.standardFg && a.standardBg == b.standardBg && a.helpFg == b.helpFg &&
         a.helpBg == b.helpBg && a.errorFg == b.errorFg && a.errorBg == b.errorBg;
}

TEST(ParseColourText, NumbersInOrderWhateverTheLines) {
  // Six different values, so a parser that swapped two fields would not pass.
  const ColourScheme six{14, 1, 0, 3, 4, 7};
  struct Case {
    const char* text;
    ColourScheme want;
  } cases[] = {
      {"14\r\n1\r\n0\r\n3\r\n4\r\n7\r\n", six},
      {"14 1 0 3 4 7", six},
      {"14\t1\r\n\r\n  0 3\n4\r\n7", six},
      {"14\r\n1\r\n0\r\n3\r\n", {14, 1, 0, 3, 0, 0}},           // four lines: black on black
      {"14\r\n1\r\n\x1a" "9\r\n9\r\n", {14, 1, 0, 0, 0, 0}},    // end-of-file character
      {"14\r\n1\r\n0\r\n3\r\n4\r\n7 what follows\r\nx", six},   // nothing after the sixth is read
      {"", {0, 0, 0, 0, 0, 0}},
  };
  for (const auto& c : cases)
    EXPECT_TRUE(Same(ParseColourText(c.text), c.want)) << ::testing::PrintToString(std::string(c.text));
}

TEST(ParseColourText, MalformedNumberIsRunTimeError106) {
  // Commas separate nothing, so the second text is one malformed word and not six numbers.
  for (const char* text : {"14\r\n1x\r\n0\r\n3\r\n4\r\n7\r\n", "15,0,0,15,0,15", "99999 0 0 0 0 0",
                           "- 1 2 3 4 5"}) {
    try {
      ParseColourText(text);
      ADD_FAILURE() << "accepted " << ::testing::PrintToString(std::string(text));
    } catch (const RunTimeStop& stop) {
      EXPECT_EQ(stop.code, dos_error::InvalidNumber);
    }
  }
}

TEST_F(ColoursTest, AbsentFileGivesTheDefaults) {
  // Values unlike the defaults, so the test fails if LoadColours leaves the old scheme standing.
  Colours() = ColourScheme{1, 2, 3, 4, 5, 6};
  LoadColours();
  EXPECT_EQ(StandardAttr(), 0x0F);  // white on black
  EXPECT_EQ(HelpAttr(), 0xF0);      // black on white, the blink bit set
  EXPECT_EQ(ErrorAttr(), 0xF0);
}

TEST_F(ColoursTest, FileIsFoundWhateverTheCaseOfItsName) {
  test::WriteFile("RQ_COLORS.DAT", "14 1 0 3 4 7");
  LoadColours();
  EXPECT_EQ(StandardAttr(), AttrOf(14, 1));
  EXPECT_EQ(ErrorAttr(), AttrOf(4, 7));
}

TEST_F(ColoursTest, WrittenTextReadsBackTheSame) {
  ColourScheme s{14, 1, 0, 3, 4, 7};
  EXPECT_EQ(ColourFileText(s), "14\r\n1\r\n0\r\n3\r\n4\r\n7\r\n");
  EXPECT_TRUE(Same(ParseColourText(ColourFileText(s)), s));
}

}  // namespace
}  // namespace rq

#include "platform/console/cp437.h"

#include <gtest/gtest.h>

namespace rq {
namespace {

TEST(Cp437, GlyphsTheScreensUse) {
  struct {
    uint8_t ch;
    char32_t glyph;
  } cases[] = {
      {0x00, U' '},  {0x10, U'►'}, {0x11, U'◄'}, {0x18, U'↑'}, {0x19, U'↓'},
      {0x1A, U'→'},  {0x1B, U'←'}, {'A', U'A'},  {'~', U'~'},  {0x7F, U'⌂'},
      {0x82, U'é'},  {0xB0, U'░'}, {0xB1, U'▒'}, {0xB2, U'▓'}, {0xB3, U'│'},
      {0xBA, U'║'},  {0xBB, U'╗'}, {0xC4, U'─'}, {0xC8, U'╚'}, {0xC9, U'╔'},
      {0xCD, U'═'},  {0xDA, U'┌'}, {0xD9, U'┘'}, {0xDB, U'█'}, {0xE1, U'ß'},
      {0xFE, U'■'},  {0xFF, U'\u00A0'},
  };
  for (auto c : cases) EXPECT_EQ(kCp437ToUnicode[c.ch], c.glyph) << int(c.ch);
}

// Two bytes sharing a glyph would make the way back from Unicode ambiguous. Since b is above a,
// the one pair let through is 0x00 with 0x20; 0xFF is no exception, because it maps to U+00A0 and
// not to the plain space.
TEST(Cp437, EveryByteHasOneDistinctGlyphExceptTheBlanks) {
  for (int a = 0; a < 256; ++a)
    for (int b = a + 1; b < 256; ++b) {
      if (kCp437ToUnicode[a] == kCp437ToUnicode[b]) {
        EXPECT_TRUE(a == 0 && b == 0x20) << a << " " << b;
      }
    }
}

TEST(Cp437, TypedCharactersFindTheirByte) {
  // The round trip covers the upper half only: 0x82 gives é, and é gives 0x82 again. Below it, 'A'
  // and ⌂ (byte 0x7F) must give -1 although the table holds them.
  for (int b = 0x80; b < 0x100; ++b) EXPECT_EQ(Cp437FromUnicode(kCp437ToUnicode[b]), b) << b;
  // Characters the page does not hold, and those it holds only where the
  // control keys stand.
  for (char32_t c : {U'€', U'ő', U'ł', U'☺', U'♪', U'⌂', U'A'}) EXPECT_EQ(Cp437FromUnicode(c), -1);
}

TEST(Cp437, UpperCaseWithinThePage) {
  struct {
    uint8_t lower, upper;
  } cases[] = {
      {'a', 'A'},   {'z', 'Z'},   {'A', 'A'},   {'1', '1'},   {0x82, 0x90}, {0x90, 0x90},
      {0xA4, 0xA5}, {0x81, 0x9A}, {0x87, 0x80}, {0x84, 0x8E}, {0x94, 0x99}, {0x86, 0x8F},
      {0x91, 0x92}, {0xE5, 0xE4}, {0xED, 0xE8},
      // No capital on the page: kept as typed.
      {0x83, 0x83}, {0xA0, 0xA0}, {0x98, 0x98}, {0xE1, 0xE1}, {0xC4, 0xC4},
  };
  for (auto c : cases) EXPECT_EQ(Cp437Upper(c.lower), c.upper) << int(c.lower);
}

TEST(Cp437, AsciiFallback) {
  struct {
    uint8_t ch;
    char ascii;
  } cases[] = {
      {0xC9, '+'}, {0xBB, '+'}, {0xC8, '+'}, {0xBC, '+'}, {0xCD, '-'}, {0xC4, '-'},
      {0xBA, '|'}, {0xB3, '|'}, {0xC5, '+'}, {0xB0, '#'}, {0xB1, '#'}, {0xB2, '#'},
      {0xDB, '#'}, {0x10, '>'}, {0x11, '<'}, {0x18, '^'}, {0x19, 'v'}, {'q', 'q'},
      {0x82, 'e'}, {0x00, ' '},
  };
  for (auto c : cases) EXPECT_EQ(Cp437Ascii(c.ch), c.ascii) << int(c.ch);
  // The counter is an int because a uint8_t would wrap from 255 to 0 and never end the loop.
  // Control bytes and 0x7F must come out printable too.
  for (int ch = 0; ch < 256; ++ch) {
    char a = Cp437Ascii(static_cast<uint8_t>(ch));
    EXPECT_TRUE(a >= 0x20 && a < 0x7F) << ch;
  }
}

}  // namespace
}  // namespace rq

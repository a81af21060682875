/*
 * Checks that PrintableText writes control characters and bytes that are not valid UTF-8 as \xNN
 * with upper-case digits, and leaves other text alone.
 */
#include "platform/program/printable_text.h"

#include <gtest/gtest.h>

namespace rq {
namespace {

// Overlong forms, surrogates and values past U+10FFFF count as broken, each byte escaped by
// itself. The NUL row gives its length, as a plain literal would end at the NUL.
TEST(PrintableText, ControlsAndBrokenUtf8AreEscapedAndTheRestStays) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"SMITH.GR1: No such file", "SMITH.GR1: No such file"},
      {"\x1b]0;owned\x07.GR1", "\\x1B]0;owned\\x07.GR1"},
      {"a\r\nb\tc\x7f", "a\\x0D\\x0Ab\\x09c\\x7F"},
      {"caf\xc3\xa9 \xe2\x94\x80 \xf0\x9f\x98\x80", "caf\xc3\xa9 \xe2\x94\x80 \xf0\x9f\x98\x80"},
      {"\xc2\x9b" "2J", "\\xC2\\x9B2J"},                 // C1 CSI as UTF-8
      {"\x9b" "2J \x82.GR1", "\\x9B2J \\x82.GR1"},      // CP437 bytes, not UTF-8
      {"\xc0\xaf \xed\xa0\x80 \xf4\x90\x80\x80", "\\xC0\\xAF \\xED\\xA0\\x80 \\xF4\\x90\\x80\\x80"},
      {"cut \xe2\x94", "cut \\xE2\\x94"},
      {std::string("nul\0here", 8), "nul\\x00here"},
  };
  for (const Case& c : cases) EXPECT_EQ(PrintableText(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace rq

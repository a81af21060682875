// The one formatter of printed numbers.
#include <gtest/gtest.h>

#include "print/number_format.h"

namespace rq {
namespace {

TEST(FormatNumber, RoundsHalfAwayFromZeroAndPadsOnTheLeft) {
  struct Case {
    double value;
    int width, decimals;
    const char* text;
  } cases[] = {
      {2.5, 0, 0, "3"},
      {-2.5, 0, 0, "-3"},
      {3.5, 2, 0, " 4"},
      {0.5, 2, 0, " 1"},
      {1.4999, 3, 0, "  1"},
      {0.25, 4, 1, " 0.3"},
      {-0.25, 5, 1, " -0.3"},
      {0.05, 4, 1, " 0.1"},
      {-0.05, 5, 1, " -0.1"},
      // Decimal halves that binary holds a hair below the half.
      {1.005, 5, 2, " 1.01"},
      {2.675, 5, 2, " 2.68"},
      {-2.675, 6, 2, " -2.68"},
      // A negative value that rounds to zero shows no sign.
      {-0.04, 4, 1, " 0.0"},
      {0, 4, 1, " 0.0"},
      {97.5, 10, 6, " 97.500000"},
      {100 * (1 - 1 / (2000.0 / 50.0)), 10, 6, " 97.500000"},
      {100 * (1 - 1 / (16.5 / 3.0)), 10, 6, " 81.818182"},
      {92.5, 10, 4, "   92.5000"},
      {24, 10, 0, "        24"},
      {16.5, 10, 1, "      16.5"},
      {0.5, 4, 1, " 0.5"},
      // Wider than the field: written in full.
      {123456789.5, 10, 1, "123456789.5"},
      {12345.5, 4, 1, "12345.5"},
      {1e20, 5, 0, "100000000000000000000"},
      {1e15, 0, 0, "1000000000000000"},
      {1e13, 0, 1, "10000000000000.0"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FormatNumber(c.value, c.width, c.decimals), c.text)
        << c.value << " in " << c.width << "." << c.decimals;
}

TEST(FormatInteger, RightAlignedAndInFullWhenWider) {
  struct Case {
    long long value;
    int width;
    const char* text;
  } cases[] = {
      {0, 2, " 0"},      {23, 2, "23"},     {-5, 3, " -5"},         {12345, 2, "12345"},
      {1, 9, "        1"}, {2147483647, 10, "2147483647"}, {7, 0, "7"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatInteger(c.value, c.width), c.text) << c.value;
}

}  // namespace
}  // namespace rq

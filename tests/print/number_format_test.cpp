// The one formatter of printed numbers.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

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
      {0.015, 0, 2, "0.02"},
      {0.045, 0, 2, "0.05"},
      // A half at every decimal count, where binary holds some above and
      // some below it.
      {0.5, 0, 0, "1"},
      {0.05, 0, 1, "0.1"},
      {0.005, 0, 2, "0.01"},
      {0.0005, 0, 3, "0.001"},
      {0.00005, 0, 4, "0.0001"},
      {0.000005, 0, 5, "0.00001"},
      {0.0000005, 0, 6, "0.000001"},
      {-0.0000005, 0, 6, "-0.000001"},
      {1.0000005, 0, 6, "1.000001"},
      // Below and above the half, and a hair below a whole number.
      {2.4, 0, 0, "2"},
      {2.6, 0, 0, "3"},
      {2.9999999, 0, 0, "3"},
      {0.96, 0, 1, "1.0"},
      {0.001, 0, 4, "0.0010"},
      // A negative value that rounds to zero shows no sign.
      {-0.04, 4, 1, " 0.0"},
      {-0.00004, 0, 4, "0.0000"},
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
      // Either side of where the digits outgrow 64 bits.
      {8999999999999998976.0, 0, 0, "8999999999999998976"},
      {9e18, 0, 0, "9000000000000000000"},
      {-9e18, 21, 0, " -9000000000000000000"},
      {9223372036854775808.0, 0, 0, "9223372036854775808"},
      {18446744073709551616.0, 0, 0, "18446744073709551616"},
      {899999999999999872.0, 0, 1, "899999999999999872.0"},
      {9e17, 0, 1, "900000000000000000.0"},
      {1e22, 0, 2, "10000000000000000000000.00"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatNumber(c.value, c.width, c.decimals), c.text)
        << c.value << " in " << c.width << "." << c.decimals;
    std::string line = "|";
    AppendNumber(line, c.value, c.width, c.decimals);
    EXPECT_EQ(line, std::string("|") + c.text) << c.value;
  }
}

// Every count of half days a class can hold, and more, as the one
// formatter writes it; in a field too narrow as well.
TEST(FormatNumber, HalvesAreWrittenAsTheirValueWithOneDecimal) {
  std::vector<unsigned> halves;
  for (unsigned h = 0; h <= 70000; ++h) halves.push_back(h);
  for (unsigned h : {1234567u, 4294967294u, 4294967295u}) halves.push_back(h);
  for (unsigned h : halves)
    for (int width : {10, 3}) {
      std::string made = "|", expected = "|";
      AppendHalves(made, h, width);
      AppendNumber(expected, h / 2.0, width, 1);
      ASSERT_EQ(made, expected) << h << " in " << width;
    }
}

TEST(FormatInteger, RightAlignedAndInFullWhenWider) {
  struct Case {
    long long value;
    int width;
    const char* text;
  } cases[] = {
      {0, 2, " 0"},      {23, 2, "23"},     {-5, 3, " -5"},         {12345, 2, "12345"},
      {1, 9, "        1"}, {2147483647, 10, "2147483647"}, {7, 0, "7"},
      {INT64_MAX, 0, "9223372036854775807"}, {INT64_MIN, 21, " -9223372036854775808"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatInteger(c.value, c.width), c.text) << c.value;
    std::string line = "|";
    AppendInteger(line, c.value, c.width);
    EXPECT_EQ(line, std::string("|") + c.text) << c.value;
  }
}

}  // namespace
}  // namespace rq

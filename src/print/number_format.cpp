#include "print/number_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace rq {

namespace {
void AppendPadded(std::string& out, const char* text, size_t size, int width) {
  if (static_cast<int>(size) < width) out.append(static_cast<size_t>(width) - size, ' ');
  out.append(text, size);
}
}  // namespace

void AppendInteger(std::string& out, long long value, int width) {
  char text[24];
  auto r = std::to_chars(text, text + sizeof text, value);
  AppendPadded(out, text, static_cast<size_t>(r.ptr - text), width);
}

void AppendHalves(std::string& out, unsigned halves, int width) {
  char text[24];
  char* end = std::to_chars(text, text + sizeof text, halves / 2).ptr;
  *end++ = '.';
  *end++ = halves % 2 ? '5' : '0';
  AppendPadded(out, text, static_cast<size_t>(end - text), width);
}

std::string FormatInteger(long long value, int width) {
  std::string out;
  AppendInteger(out, value, width);
  return out;
}

void AppendNumber(std::string& out, double value, int width, int decimals) {
  long double scale = 1;
  for (int i = 0; i < decimals; ++i) scale *= 10;
  long double scaled = std::fabs(static_cast<long double>(value)) * scale;
  // Below 2^63 the floor comes from the integer nearest (within one of the
  // value in any rounding mode): std::floor and the conversion to an
  // integer would each switch the FPU's rounding mode, which costs more
  // than the rest of the line.
  long double rounded;
  unsigned long long whole = 0;
  if (scaled < 9e18L) {
    long long nearest = std::llrint(scaled);
    whole = static_cast<unsigned long long>(nearest - (static_cast<long double>(nearest) > scaled));
    rounded = static_cast<long double>(whole);
  } else {
    rounded = std::floor(scaled);
  }
  // A decimal half that binary holds as 0.4999999... still rounds away from
  // zero. The allowance only decides the fraction: added to the value it
  // would change the digits of large numbers, which have no fraction.
  long double allowance = std::min(scaled * 1e-15L, 1e-3L);
  if (scaled - rounded >= 0.5L - allowance) {
    rounded += 1;
    ++whole;
  }
  char digits[512];
  size_t count;
  if (rounded < 9e18L) {
    count = static_cast<size_t>(std::to_chars(digits, digits + sizeof digits, whole).ptr - digits);
  } else {
    // Beyond 64 bits: the exact digits of the value, without printf.
    auto r = std::to_chars(digits, digits + sizeof digits, rounded, std::chars_format::fixed, 0);
    count = static_cast<size_t>(r.ptr - digits);
  }
  const size_t fraction = decimals > 0 ? static_cast<size_t>(decimals) : 0;
  const bool negative = value < 0 && rounded != 0;
  // Below one a zero stands before the point, and zeros after it lead the
  // fraction's digits.
  const size_t size = (negative ? 1 : 0) + (fraction > 0 ? std::max(count, fraction + 1) + 1 : count);
  if (static_cast<int>(size) < width) out.append(static_cast<size_t>(width) - size, ' ');
  if (negative) out += '-';
  if (fraction == 0) {
    out.append(digits, count);
  } else if (count > fraction) {
    out.append(digits, count - fraction);
    out += '.';
    out.append(digits + (count - fraction), fraction);
  } else {
    out += "0.";
    out.append(fraction - count, '0');
    out.append(digits, count);
  }
}

std::string FormatNumber(double value, int width, int decimals) {
  std::string out;
  AppendNumber(out, value, width, decimals);
  return out;
}

}  // namespace rq

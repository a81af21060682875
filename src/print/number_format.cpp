#include "print/number_format.h"

#include <algorithm>
#include <cmath>
#include <charconv>

namespace rq {

namespace {
std::string PadLeft(const std::string& s, int width) {
  if (static_cast<int>(s.size()) >= width) return s;
  return std::string(static_cast<size_t>(width) - s.size(), ' ') + s;
}
}  // namespace

std::string FormatInteger(long long value, int width) {
  return PadLeft(std::to_string(value), width);
}

std::string FormatNumber(double value, int width, int decimals) {
  long double scale = 1;
  for (int i = 0; i < decimals; ++i) scale *= 10;
  long double scaled = std::fabs(static_cast<long double>(value)) * scale;
  // A decimal half that binary holds as 0.4999999... still rounds away from
  // zero. The allowance only decides the fraction: added to the value it
  // would change the digits of large numbers, which have no fraction.
  long double rounded = std::floor(scaled);
  long double allowance = std::min(scaled * 1e-15L, 1e-3L);
  if (scaled - rounded >= 0.5L - allowance) rounded += 1;
  std::string digits;
  if (rounded < 9e18L) {
    digits = std::to_string(static_cast<unsigned long long>(rounded));
  } else {
    // Beyond 64 bits: the exact digits of the value, without printf.
    char buf[512];
    auto r = std::to_chars(buf, buf + sizeof buf, rounded, std::chars_format::fixed, 0);
    digits.assign(buf, r.ptr);
  }
  if (decimals > 0) {
    if (static_cast<int>(digits.size()) <= decimals)
      digits = std::string(static_cast<size_t>(decimals) - digits.size() + 1, '0') + digits;
    digits.insert(digits.size() - static_cast<size_t>(decimals), ".");
  }
  bool negative = value < 0 && rounded != 0;
  return PadLeft((negative ? "-" : "") + digits, width);
}

}  // namespace rq

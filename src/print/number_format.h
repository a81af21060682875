// The one formatter of printed numbers: right-aligned in a field of width
// columns with leading spaces, rounded half away from zero at the last
// decimal shown, written in full when wider than the field.
#pragma once
#include <string>

namespace rq {

std::string FormatNumber(double value, int width, int decimals);
// A whole number right-aligned in width columns (in full when wider).
std::string FormatInteger(long long value, int width);

// The same appended to out, for lines built field by field.
void AppendNumber(std::string& out, double value, int width, int decimals);
void AppendInteger(std::string& out, long long value, int width);
// A count of half days with its one decimal: the text AppendNumber gives
// halves / 2 with one decimal, made without rounding arithmetic (every
// such value is exact).
void AppendHalves(std::string& out, unsigned halves, int width);

}  // namespace rq

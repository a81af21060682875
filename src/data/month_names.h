// The months as the pickers and printouts name them, and as the calendar's
// date texts begin.
#pragma once
#include <array>
#include <string>

namespace rq {

// Months 1 to 12 are MonthNames[0] to [11].
extern const std::array<const char*, 12> MonthNames;

// "01" to "12".
std::string MonthText(int month);

}  // namespace rq

// The two fixed tables many procedures share.
#pragma once
#include <array>
#include <string>

namespace rq {

struct GradeLevel {
  const char* code;   // the class-file extension, e.g. "gr1"
  const char* label;  // as the grade-level picker lists it
};

// Grade levels 1 to 16 are GradeLevelTable[0] to [15].
extern const std::array<GradeLevel, 16> GradeLevelTable;
// Months 1 to 12 are MonthNames[0] to [11].
extern const std::array<const char*, 12> MonthNames;

// "01" to "12".
std::string MonthText(int month);

}  // namespace rq

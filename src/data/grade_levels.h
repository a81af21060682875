// The sixteen grade levels: the class-file extension of each and its line
// in the grade-level picker.
#pragma once
#include <array>
#include <string>

namespace rq {

struct GradeLevel {
  const char* code;   // the class-file extension, e.g. "gr1"
  const char* label;  // as the grade-level picker lists it
};

constexpr int kGradeLevels = 16;
// Grade levels 1 to 16 are GradeLevelTable[0] to [15].
extern const std::array<GradeLevel, kGradeLevels> GradeLevelTable;

// The grade level's row. Pre: grade is 1 to 16.
const GradeLevel& GradeLevelOf(int grade);
// The file mask of the grade level's class files: "*." and its code.
std::string ClassMask(int grade);

}  // namespace rq

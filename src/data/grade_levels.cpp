/*
 * Holds the grade levels as a fixed table and finds a row or a file mask by the grade's number.
 */
#include "data/grade_levels.h"

namespace rq {

// The order is the numbering: moving a row changes which grade a number selects and how class
// files sort by grade.
const std::array<GradeLevel, kGradeLevels> GradeLevelTable = {{
    {"gkE", "gkE - Early Childhood   "},
    {"gkY", "gkY - Pre-Kindergarten  "},
    {"gkA", "gkA - AM Kindergarten   "},
    {"gkP", "gkP - PM Kindergarten   "},
    {"gkS", "gks - Special ed. Kind. "},
    {"gPf", "gPf - Pre-first         "},
    {"gr1", "gr1 - First grade       "},
    {"gr2", "gr2 - seCond grade      "},
    {"gr3", "gr3 - Third grade       "},
    {"gr4", "gr4 - fOurth grade     "},
    {"gr5", "gr5 - fiftH grade      "},
    {"gr6", "gr6 - siXth grade      "},
    {"g16", "g16 - speCial ed. 1-6  "},
    {"gr7", "gr7 - seVenth grade    "},
    {"gr8", "gr8 - eiGth grade      "},
    {"g78", "g78 - specIal ed. 7-8  "},
}};

const GradeLevel& GradeLevelOf(int grade) { return GradeLevelTable[static_cast<size_t>(grade - 1)]; }

// Grade 7 reads index 6, so the mask is "*.gr1".
std::string ClassMask(int grade) { return std::string("*.") + GradeLevelOf(grade).code; }

}  // namespace rq

/*
 * Holds the grade levels and month names in the order of their 1-based numbers, so moving a row
 * changes what a picked number means.
 */
#include "ui/tables.h"

namespace rq {

// The odd capitals in the labels are jump letters: the list picker goes by the first capital, so
// seCond grade answers to C.
const std::array<GradeLevel, 16> GradeLevelTable = {{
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

const std::array<const char*, 12> MonthNames = {
    "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

std::string MonthText(int month) {
  // The first digit is made a string so that + joins characters instead of adding their codes: 7
  // gives "07".
  return std::string(1, static_cast<char>('0' + month / 10)) + static_cast<char>('0' + month % 10);
}

}  // namespace rq

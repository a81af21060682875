// One student's year on one screen, and what is opened from it.
#pragma once
#include <string>

#include "calendar/dates.h"

namespace rq {

// Shows the year of the student in the slot until Esc: Up and Down move
// among the months; P prints the year as a one-page record; Enter or G
// opens the highlighted month's grid, F the student's form, and the year
// is counted again after either. The year to date runs to today.
void ShowStudentYear(const std::string& classFile, int slot, DayNumber today);

// The printout of that screen: the title line, the student, the table.
// Nothing is printed when the printer is not ready (its message is shown).
void PrintStudentYear(const std::string& classFile, int slot, DayNumber today);

}  // namespace rq

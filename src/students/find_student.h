// The menu procedures of a single student: Find Student and the year it
// opens.
#pragma once
#include "calendar/dates.h"

namespace rq {

// Asks for part of a name, lists the students of the whole folder that
// match, and opens the year of the one picked; the year to date runs to
// today. Esc at the list asks again, Esc at the question leaves.
void FindStudent(DayNumber today);

// A student picked by grade level, class and slot, and his year.
void OneStudentsYear(DayNumber today);

}  // namespace rq

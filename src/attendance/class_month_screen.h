// The whole-class screen of the weekly update: the month's school days as
// columns under their downward dates, a row of codes per student, and a
// cursor that moves in both directions.
#pragma once
#include <string>

#include "attendance/class_month.h"
#include "data/calendar_file.h"

namespace rq {

// Rows of students shown at once; Page Up and Page Down move by as many.
constexpr int kClassMonthRows = 14;

// The name line of the screen's first row, say "SMITH.GR1 - Oct".
// Draws the screen and runs its keys until End or Esc, which it returns;
// month holds the codes as shown then. Pre: the range is not empty and
// the month has a row.
int RunClassMonth(ClassMonth& month, const ClassRosterTable& roster, const SchoolCalendarTable& calendar,
                  MonthRange range, const std::string& title);

}  // namespace rq

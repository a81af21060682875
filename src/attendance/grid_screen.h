// The weekly update grid: one student's codes for the school days of one
// month, changed key by key under the grid entry rule.
#pragma once
#include <string>

#include "data/calendar_file.h"
#include "data/class_file.h"

namespace rq {

// The student's stored codes of the range, one character per grid day.
std::string GridTextOf(const StudentRecord& student, MonthRange range);

// Draws the grid screen for the student and runs the key loop until End or
// Esc, which it returns; grid holds the codes as the grid shows them then.
// Pre: range is not empty.
int RunGrid(const StudentRecord& student, const SchoolCalendarTable& calendar, MonthRange range,
            std::string& grid);

// The grid save rule over every grid day against the stored codes.
void ApplyGridSave(StudentRecord& student, MonthRange range, const std::string& grid);

}  // namespace rq

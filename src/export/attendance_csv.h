// attendance.csv: one row per listed student per dated entry of the class
// calendar, with the student's code that day and what the reports count
// for it.
#pragma once
#include <string>
#include <string_view>

#include "data/calendar_file.h"
#include "data/class_file.h"

namespace rq {

extern const std::string_view kAttendanceHeader;

void AppendAttendanceRows(std::string& out, const std::string& classFile,
                          const ClassRosterTable& roster, const SchoolCalendarTable& calendar);

}  // namespace rq

// student_year.csv and the chronic absence list: each listed student's
// enrollment days, absences and tardies over a span of the class calendar,
// counted as the reports count them.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "calendar/counted_span.h"
#include "calendar/dates.h"
#include "data/calendar_file.h"
#include "data/class_file.h"
#include "reports/student_year_count.h"

namespace rq {

extern const std::string_view kStudentYearHeader;

void AppendStudentYearRows(std::string& out, const std::string& classFile, int grade,
                           const ClassRosterTable& roster, const SchoolCalendarTable& calendar,
                           MonthRange span);

// The chronically absent students of one class for standard output: the
// class file (as shownName) on a line, then one line per student; nothing
// when none is. The students' names are code page 437 letters, never
// control bytes.
std::string ChronicLines(const std::string& classFile, const std::string& shownName,
                         const ClassRosterTable& roster, MonthRange span);

}  // namespace rq

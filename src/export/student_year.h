// student_year.csv and the chronic absence list: each listed student's
// enrollment days, absences and tardies over a span of the class calendar,
// counted as the reports count them.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "calendar/dates.h"
#include "data/calendar_file.h"
#include "data/class_file.h"

namespace rq {

extern const std::string_view kStudentYearHeader;

struct StudentYear {
  int slot = 0;
  double enrolled = 0;
  double absent = 0;
  int tardies = 0;
  // Absent on a tenth or more of the days enrolled.
  bool chronic() const { return enrolled > 0 && absent * 10 >= enrolled; }
  // Days present as a share of days enrolled, in percent; 0 without days.
  double percentPresent() const { return enrolled > 0 ? (enrolled - absent) * 100 / enrolled : 0; }
};

// The entries counted: with month (1 to 12) that month's, otherwise from
// entry 1 to the last dated one on or before today (the year to date).
MonthRange CountedSpan(const SchoolCalendarTable& calendar, int month, DayNumber today);

// Every listed student of the class over the span, in slot order.
std::vector<StudentYear> CountStudentYears(const std::string& classFile,
                                           const ClassRosterTable& roster, MonthRange span);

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

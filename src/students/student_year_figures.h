// One student's year as the year screen and its printout show it: every
// month of the class calendar with the student's codes under their dates
// and the month's figures, and the year to date, counted by the reports'
// own counting.
#pragma once
#include <string>
#include <vector>

#include "calendar/dates.h"
#include "data/calendar_file.h"
#include "data/class_file.h"
#include "reports/student_year_count.h"

namespace rq {

struct MonthOfYear {
  int month = 0;  // 1 to 12
  MonthRange range;
  StudentYear figures;
};

struct StudentYearFigures {
  std::vector<MonthOfYear> months;  // in the calendar's order
  StudentYear yearToDate;
};

StudentYearFigures CountStudentYear(const std::string& classFile, const ClassRosterTable& roster,
                                    int slot, const SchoolCalendarTable& calendar, DayNumber today);

// The table's lines, each 78 characters: two header lines (the days of the
// month 1 to 31 written downwards, the figures' names), a line per month,
// then the year to date. A month's code for a day stands in that day's
// column; a day with no calendar entry is blank.
std::vector<std::string> StudentYearLines(const StudentRecord& student,
                                          const SchoolCalendarTable& calendar,
                                          const StudentYearFigures& figures);

// "LAST, FIRST", the class file, sex, phone and parent, as two lines.
std::vector<std::string> StudentHeadLines(const StudentRecord& student, const std::string& classFile);

}  // namespace rq

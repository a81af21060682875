// Each listed student's enrollment days, absences and tardies over a span
// of the class calendar, counted as the reports count them: what
// student_year.csv, the chronic absence list and the student's year screen
// show.
#pragma once
#include <string>
#include <vector>

#include "data/calendar_file.h"
#include "data/class_file.h"

namespace rq {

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

// Every listed student of the class over the span, in slot order.
std::vector<StudentYear> CountStudentYears(const std::string& classFile,
                                           const ClassRosterTable& roster, MonthRange span);

}  // namespace rq

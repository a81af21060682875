#include "reports/student_year_count.h"

#include "reports/class_count.h"

namespace rq {

std::vector<StudentYear> CountStudentYears(const std::string& classFile,
                                           const ClassRosterTable& roster, MonthRange span) {
  // The reports' own counting, with the span as its month.
  const ClassCount count =
      CountClassMonth(roster, span, FullDayWeight(classFile), CountedTotals::MonthOnly);
  std::vector<StudentYear> years;
  years.reserve(count.students.size());
  for (const StudentCount& s : count.students)
    years.push_back({s.slot, s.monthEnrolled, s.monthAbsent, s.monthTardies});
  return years;
}

}  // namespace rq

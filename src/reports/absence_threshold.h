// The threshold a student's absences are held against for the chronic
// absence list and the attendance letters: a share of the days enrolled
// (10% is chronic absence), a number of days absent, or a number of days
// absent in a row.
#pragma once
#include <string>

#include "data/calendar_file.h"
#include "data/class_file.h"
#include "reports/student_year_count.h"

namespace rq {

enum class ThresholdKind { PercentOfDays, DaysAbsent, DaysInARow };

struct AbsenceThreshold {
  ThresholdKind kind = ThresholdKind::PercentOfDays;
  int value = 10;
};

// The longest run of school days in the span on which the student was
// absent the whole day (a day's absence equal to its enrollment); days
// that are not his school days (holidays, days before a transfer in) are
// passed over without ending a run.
int LongestAbsentRun(const StudentRecord& r, MonthRange span, double fullDayWeight);

// Whether the student's figures over the span meet the threshold; run is
// his LongestAbsentRun over it. With the default it is StudentYear::chronic.
bool MeetsThreshold(const AbsenceThreshold& t, const StudentYear& y, int run);

// "10% of days enrolled", "5 days absent", "3 days absent in a row".
std::string ThresholdText(const AbsenceThreshold& t);

}  // namespace rq

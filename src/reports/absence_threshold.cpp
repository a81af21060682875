/*
 * Finds the longest run of whole-day absences and holds it, or the student's totals, against a
 * limit. MeetsThreshold reads run only for DaysInARow, so LongestAbsentRun has to come first for
 * that kind. ThresholdText puts the same limit into words.
 */
#include "reports/absence_threshold.h"

#include "reports/class_count.h"

namespace rq {

int LongestAbsentRun(const StudentRecord& r, MonthRange span, double fullDayWeight) {
  int longest = 0, run = 0;
  for (int e = span.first; !span.empty() && e <= span.last; ++e) {
    const DayWeight w = WeightOfDayCode(r.dayCode(e), fullDayWeight);
    if (w.enrolled == 0) continue;
    // A part-day absence resets the run just as a day present does: absent, absent, half absent,
    // absent gives 2.
    run = w.absent == w.enrolled ? run + 1 : 0;
    if (run > longest) longest = run;
  }
  return longest;
}

bool MeetsThreshold(const AbsenceThreshold& t, const StudentYear& y, int run) {
  switch (t.kind) {
    // Enrolled 180 and absent 18 at 10% compare 1800 with 1800 and meet it. Without the enrolled
    // test, 0 against 0 would too.
    case ThresholdKind::PercentOfDays:
      // In whole numbers and half days, so 10% is exactly the chronic mark.
      return y.enrolled > 0 && y.absent * 100 >= y.enrolled * t.value;
    case ThresholdKind::DaysAbsent:
      return y.absent > 0 && y.absent >= t.value;
    case ThresholdKind::DaysInARow:
      return run > 0 && run >= t.value;
  }
  return false;
}

std::string ThresholdText(const AbsenceThreshold& t) {
  const std::string n = std::to_string(t.value);
  switch (t.kind) {
    case ThresholdKind::PercentOfDays:
      return n + "% of days enrolled";
    case ThresholdKind::DaysAbsent:
      return n + (t.value == 1 ? " day absent" : " days absent");
    case ThresholdKind::DaysInARow:
      return n + (t.value == 1 ? " day absent in a row" : " days absent in a row");
  }
  return n;
}

}  // namespace rq

// The counts the reports keep between calls of TallyClassMonth: the totals
// of the class being counted and the sums over the district.
#pragma once
#include <cstdint>

namespace rq {

enum class TallyMode { TallyOnly = 0, ClassSummary = 1, ExpandedLine = 2 };

struct ClassTotalsRecord {
  int16_t Males = 0;    // month head count of boys
  int16_t Females = 0;  // month head count of all others
  double MonthEnrolled = 0;
  double MonthAbsent = 0;
};

struct DistrictTotalsRecord {
  double MonthMales = 0, MonthFemales = 0;
  double MonthEnrolled = 0, MonthAbsent = 0;
  int32_t MonthTardies = 0;
  int32_t MonthInWithin = 0, MonthOutWithin = 0, MonthInOutside = 0, MonthOutOutside = 0;
  double YearMales = 0, YearFemales = 0;
  double YearEnrolled = 0, YearAbsent = 0;
  int32_t YearTardies = 0;
  int32_t YearInWithin = 0, YearOutWithin = 0, YearInOutside = 0, YearOutOutside = 0;
};

// The program-wide totals; the report flows reset them.
ClassTotalsRecord& ClassTotals();
DistrictTotalsRecord& DistrictTotals();
void ResetClassTotals();
void ResetDistrictTotals();

}  // namespace rq

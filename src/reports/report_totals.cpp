#include "reports/report_totals.h"

namespace rq {

ClassTotalsRecord& ClassTotals() {
  static ClassTotalsRecord totals;
  return totals;
}

DistrictTotalsRecord& DistrictTotals() {
  static DistrictTotalsRecord totals;
  return totals;
}

void ResetClassTotals() { ClassTotals() = ClassTotalsRecord{}; }
void ResetDistrictTotals() { DistrictTotals() = DistrictTotalsRecord{}; }

}  // namespace rq

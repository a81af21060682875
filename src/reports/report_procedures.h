// The menu procedures of the reports.
#pragma once

namespace rq {

void ClassSummaryFlow();
void DistrictSummary();
void ExpandedMonthlyReport();

}  // namespace rq

// The menu procedures of the reports.
#pragma once

#include "reports/report_date.h"

namespace rq {

void ClassSummaryFlow();
void DistrictSummary();
// Its last line names the day it was made on.
void ExpandedMonthlyReport(const CivilDate& today);

}  // namespace rq

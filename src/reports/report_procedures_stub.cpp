// Placeholder entry points; replaced by the real procedures.
#include "reports/report_procedures.h"
namespace rq {
void ClassSummaryFlow() {}
void DistrictSummary() {}
void ExpandedMonthlyReport() {}
}  // namespace rq

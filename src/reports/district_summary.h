// The district summary: every class of the directory counted for one
// month and one page of district totals and attendance percentages.
#pragma once
#include <string>
#include <vector>

#include "reports/report_totals.h"

namespace rq {

// The printed lines from the title line to the last head count (the form
// feed that ends the page is not among them).
std::vector<std::string> DistrictSummaryLines(const DistrictTotalsRecord& totals, int month);

}  // namespace rq

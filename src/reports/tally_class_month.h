// One class counted for one month: reads the class and its class
// calendar, counts, adds to the totals, then does what the mode asks.
#pragma once
#include <string>

#include "reports/report_totals.h"

namespace rq {

// monthText is "01" to "12"; titleSuffix is used by ClassSummary only.
void TallyClassMonth(const std::string& classFileName, const std::string& monthText,
                     TallyMode mode, const std::string& titleSuffix);

}  // namespace rq

// monthly.csv: one row per class per month of its calendar, counted by the
// reports' own counting, so the figures are those of the Monthly Report
// and the Expanded Monthly Report.
#pragma once
#include <string>
#include <string_view>

#include "data/calendar_file.h"
#include "data/class_file.h"

namespace rq {

extern const std::string_view kMonthlyHeader;

// Every month that has entries among 1 to 254, in calendar order, or only
// onlyMonth (1 to 12) when it is not 0.
void AppendMonthlyRows(std::string& out, const std::string& classFile, int grade,
                       const ClassRosterTable& roster, const SchoolCalendarTable& calendar,
                       int onlyMonth);

}  // namespace rq

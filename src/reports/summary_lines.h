// The class summary as text lines: heading block, the day grid with one
// line per listed student, the month's totals and the year to date.
#pragma once
#include <string>
#include <vector>

#include "data/calendar_file.h"
#include "data/class_file.h"
#include "reports/class_count.h"

namespace rq {

constexpr int kSummaryHeadingLines = 11;
constexpr size_t kSummaryLineWidth = 80;

// n + 30 lines for n listed students, each at most 80 characters. Pre: the
// count's range is not empty.
std::vector<std::string> SummaryLines(const ClassCount& count, const ClassRosterTable& roster,
                                      const SchoolCalendarTable& calendar, int month,
                                      const std::string& titleSuffix);

// A line as the preview shows it: characters 10 to 19 folded into one "~",
// cut to 75.
std::string PreviewLine(const std::string& line);

}  // namespace rq

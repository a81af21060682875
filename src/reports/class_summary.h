// The class summary: its selection flow and what a counted class does in
// it (preview, the question, the printout).
#pragma once
#include <string>
#include <vector>

#include "reports/class_count.h"

namespace rq {

// The preview, "Print this report?" and the printout of one counted class;
// ClassTotals are reset afterwards in every case.
// jobName names the printout for printers that keep jobs.
void ClassSummaryReport(const ClassCount& count, int month, const std::string& titleSuffix,
                        const std::string& jobName = "");

// Sends the lines to the printer: with more than 30 students a form feed
// and the heading block again before the 27th student line; a form feed
// at the end.
void PrintSummaryLines(const std::vector<std::string>& lines, size_t students);

// The class's name without extension, " - " and the last 18 characters of
// the grade level's label.
std::string SummaryTitleSuffix(const std::string& classFileName, int gradeLevel);

}  // namespace rq

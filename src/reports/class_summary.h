// The class summary: its selection flow and what a counted class does in
// it (preview, the question, the printout).
#pragma once
#include <string>
#include <vector>

#include "print/print_job.h"

namespace rq {

// One class's report: counted for the month (monthText "01" to "12"),
// previewed, "Print this report?" and the printout. A month without school
// days shows " No school days found for this month " instead.
void ClassSummaryReport(const std::string& classFileName, const std::string& monthText,
                        const std::string& titleSuffix);

// Sends the lines to the printer: with more than 30 students a form feed
// and the heading block again before the 27th student line; a form feed
// at the end.
void PrintSummaryLines(PrintJob& job, const std::vector<std::string>& lines, size_t students);

// The class's name without extension, " - " and the last 18 characters of
// the grade level's label.
std::string SummaryTitleSuffix(const std::string& classFileName, int gradeLevel);

}  // namespace rq

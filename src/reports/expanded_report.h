// The expanded monthly report: one line per class under its grade level's
// label, sub-totals for seven groups of grade levels, the district total.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "reports/class_count.h"
#include "reports/report_date.h"

namespace rq {

// Groups 1 to 7 and, last, the district total; of each only the month's
// head counts and days are printed.
using GroupTotals = std::array<TallyTotals, 8>;

// The group (1 to 7) of grade level 1 to 16.
int GroupOfGrade(int gradeLevel);
// (enrolled - absent) / enrolled x 100, or 0 without enrollment.
double GroupAverage(const TallyTotals& g);

// The seven fields of every data line: label in 20, boys and girls in 6,
// their sum in 7, days and absences in 10 with one decimal, average in 10
// with four decimals.
std::string ExpandedDataLine(std::string_view label, int64_t males, int64_t females,
                             double enrolled, double absent, double average);
// A class's line; its percentage is 0 unless it had enrollment days both
// this month and in the year to date.
std::string ExpandedClassLine(std::string_view classFileName, const ClassCount& count);
// The same from the month's totals and whether the year to date had any.
std::string ExpandedClassLine(std::string_view classFileName, const TallyTotals& month,
                              bool yearEnrolled);
// Appended to out, for a record that holds more than the line.
void AppendExpandedClassLine(std::string& out, std::string_view classFileName,
                             const TallyTotals& month, bool yearEnrolled);
std::string SubTotalsLine(const TallyTotals& g);
std::string TotalsLine(const TallyTotals& g);

std::string GenerationDateLine(const CivilDate& date);

// The date texts of the month's first and last entry in a first-grade
// class's calendar; failing that, the first class (in grade order) whose
// calendar has the month; failing that, eight spaces each.
std::pair<std::string, std::string> MonthDates(int month);
// The same where the first first-grade class of the directory search is
// known already (empty: there is none).
std::pair<std::string, std::string> MonthDates(int month, const std::string& firstOfGrade1);

}  // namespace rq

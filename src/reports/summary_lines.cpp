/*
 * Builds the class summary as plain text lines from a finished count, the roster and the calendar,
 * without printing anything itself. SummaryLines pushes them in page order through Cut, and the
 * small line builders above it keep the day grid's heading and student rows in the same columns.
 * PreviewLine works later, on one finished line at a time.
 */
#include "reports/summary_lines.h"

#include "print/number_format.h"
#include "print/printer.h"
#include "data/month_names.h"

namespace rq {

namespace {

std::string Cut(std::string s) {
  if (s.size() > kSummaryLineWidth) s.resize(kSummaryLineWidth);
  return s;
}

// Character k (0-based) of a text, a space past its end.
char CharAt(const std::string& s, size_t k) { return k < s.size() ? s[k] : ' '; }

// The heading stands upright: call k writes the k-th character of each date and of the three
// 8-letter words, so k must stay within 0 to 7. The cells after the days are 4, 4 and 2 wide
// between bars, matching the number widths in StudentLine; change both together.
std::string DateHeadingLine(const SchoolCalendarTable& cal, MonthRange range, size_t k) {
  static const std::string enrolled = "enrolled", absences = "absences", tardies = " tardies";
  std::string line = std::string(20, ' ') + "|";
  for (int e = range.first; e <= range.last; ++e) {
    line += CharAt(cal[e].dateText(), k);
    line += '|';
  }
  line += ' ';
  line += enrolled[k];
  line += "  |  ";
  line += absences[k];
  line += " | ";
  line += tardies[k];
  line += '|';
  return line;
}

// Each day takes two columns, its code and a bar. With 21 columns before the days and 13 after, 23
// days fill 21 + 46 + 13 = 80 exactly; from the 24th on Cut takes characters off the right end.
std::string StudentLine(const StudentRecord& r, const StudentCount& s, MonthRange range) {
  std::string line = ListName(r).substr(0, 16) + " " + r.sex.str() + " " +
                     EffectiveAttendanceCode(r) + "|";
  for (int e = range.first; e <= range.last; ++e) {
    line += r.dayCode(e);
    line += '|';
  }
  line += FormatNumber(s.monthEnrolled, 4, 1) + "|" + FormatNumber(s.monthAbsent, 4, 1) + "|" +
          FormatInteger(s.monthTardies, 2) + "|";
  return line;
}

std::string TotalLine(const char* label, const std::string& value) {
  return std::string(25, ' ') + label + value;
}

}  // namespace

std::vector<std::string> SummaryLines(const ClassCount& c, const ClassRosterTable& roster,
                                      const SchoolCalendarTable& cal, int month,
                                      const std::string& titleSuffix) {
  std::vector<std::string> lines;
  auto add = [&lines](const std::string& s) { lines.push_back(Cut(s)); };

  // The title's year is the last two characters of the month's last date text, which is why the
  // range must not be empty.
  std::string lastDate = cal[c.range.last].dateText();
  std::string year = lastDate.size() >= 2 ? lastDate.substr(lastDate.size() - 2) : lastDate;
  add(TitleLine());
  add(std::string(15, ' ') + " Class Summary Report for " + MonthNames[month - 1] + " " + year +
      "  " + titleSuffix);
  add(std::string(23, ' '));
  for (size_t k = 0; k < 8; ++k) add(DateHeadingLine(cal, c.range, k));

  // The slot leads from a count back to its student's roster record, so the roster must still be
  // the one that was counted.
  for (const StudentCount& s : c.students) add(StudentLine(roster[s.slot], s, c.range));

  const TallyTotals& t = c.month;
  add(std::string(23, ' '));
  add(TotalLine("Monthly Student Enrollment Days = ", FormatNumber(t.enrolled, 9, 1)));
  add(TotalLine("Monthly Student Attendance Days = ",
                FormatNumber(t.enrolled - t.absent, 9, 1)));
  add(TotalLine("Monthly Student Absences        = ", FormatNumber(t.absent, 9, 1)));
  add(TotalLine("Monthly Student Tardies         = ", FormatInteger(t.tardies, 9)));
  add(TotalLine("Males in class                  = ", FormatInteger(t.males, 9)));
  add(TotalLine("Females in class                = ", FormatInteger(t.females, 9)));
  add(TotalLine("Transfers In - Within District  = ", FormatInteger(t.transfers.inWithin, 9)));
  add(TotalLine("Transfers In - Outside District = ", FormatInteger(t.transfers.inOutside, 9)));
  add(TotalLine("Transfers Out - In District     = ", FormatInteger(t.transfers.outWithin, 9)));
  add(TotalLine("Transfers Out - Out of District = ", FormatInteger(t.transfers.outOutside, 9)));
  add(std::string(25, ' '));
  add(TotalLine("Year-to-Date Enrollment Days  = ", FormatNumber(c.year.enrolled, 7, 1)));
  add(TotalLine("Year-to-Date Attendance Days  = ",
                FormatNumber(c.year.enrolled - c.year.absent, 7, 1)));
  add(TotalLine("Year-to-Date Absences         = ", FormatNumber(c.year.absent, 7, 1)));
  // Two more blanks and a width of 5 instead of 7 end this number in the same column as the three
  // above.
  add(TotalLine("Year-to-Date Tardies          =   ", FormatInteger(c.year.tardies, 5)));
  for (int i = 0; i < 3; ++i) add(std::string(15, ' '));
  return lines;
}

std::string PreviewLine(const std::string& line) {
  // The length test is needed because substr throws when it starts past the end. An 80-character
  // line becomes 9 + 1 + 61 = 71 characters.
  std::string shown = line.substr(0, 9) + "~" + (line.size() > 19 ? line.substr(19) : "");
  if (shown.size() > 75) shown.resize(75);
  return shown;
}

}  // namespace rq

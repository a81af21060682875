/*
 * Turns the per-student counts of CountStudentYears into text in two forms: CSV rows for every
 * student counted, and a plain list of the chronic ones. Both walk the same count over the
 * caller's span, so they agree on who is chronic. Names come from the roster by the slot each
 * count carries.
 */
#include "export/student_year.h"

#include "csv/csv.h"
#include "print/number_format.h"
#include "data/grade_levels.h"
#include "data/month_names.h"

namespace rq {

// Column order must match the order of appends in AppendStudentYearRows, which does not write this
// header itself.
const std::string_view kStudentYearHeader =
    "class_file,grade,slot,last_name,first_name,first_date,last_date,enrollment_days,absences,"
    "tardies,attendance_percent,chronic\r\n";

namespace {

std::string Days(double v) { return FormatNumber(v, 1, 1); }

std::string IsoOfEntry(const SchoolCalendarTable& calendar, int entry) {
  return IsoDateOf(DayNumberOfText(calendar[entry].dateText()));
}

}  // namespace

void AppendStudentYearRows(std::string& out, const std::string& classFile, int grade,
                           const ClassRosterTable& roster, const SchoolCalendarTable& calendar,
                           MonthRange span) {
  const std::string fileText = CsvFileName(classFile);
  // Grade counts from 1; a 0 would wrap to a huge index.
  const char* code = GradeLevelTable[static_cast<size_t>(grade - 1)].code;
  // An empty span has no entries to look up, so both date columns stay blank.
  const std::string first = span.empty() ? "" : IsoOfEntry(calendar, span.first);
  const std::string last = span.empty() ? "" : IsoOfEntry(calendar, span.last);
  for (const StudentYear& y : CountStudentYears(classFile, roster, span)) {
    const StudentRecord& r = roster[y.slot];
    AppendCsvField(out, fileText);
    out += ',';
    AppendCsvField(out, code);
    out += ',' + std::to_string(y.slot) + ',';
    AppendCsvField(out, CsvText(r.lastName));
    out += ',';
    AppendCsvField(out, CsvText(r.firstName));
    out += ',' + first + ',' + last + ',';
    AppendCsvNumber(out, Days(y.enrolled) + "," + Days(y.absent) + "," + std::to_string(y.tardies) +
                             "," + FormatNumber(y.percentPresent(), 1, 1));
    out += y.chronic() ? ",yes" : ",no";
    out += kCsvLineEnd;
  }
}

std::string ChronicLines(const std::string& classFile, const std::string& shownName,
                         const ClassRosterTable& roster, MonthRange span) {
  std::string lines;
  for (const StudentYear& y : CountStudentYears(classFile, roster, span)) {
    if (!y.chronic()) continue;
    // The class line waits for the first chronic student, so a class without one yields an empty
    // string.
    if (lines.empty()) lines = shownName + "\n";
    const StudentRecord& r = roster[y.slot];
    // The percentage here is of days absent, not present as in the CSV: 18 of 180 gives 10.
    lines += "  " + CsvText(r.lastName) + ", " + CsvText(r.firstName) + ": absent " +
             Days(y.absent) + " of " + Days(y.enrolled) + " days (" +
             FormatNumber(y.absent * 100 / y.enrolled, 1, 1) + "%)\n";
  }
  return lines;
}

}  // namespace rq

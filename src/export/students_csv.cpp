/*
 * Turns a class roster into CSV rows, one for each listed student, with the class file and grade
 * repeated on each. Text from the records passes through CsvText before it is joined or written.
 */
#include "export/students_csv.h"

#include "csv/csv.h"
#include "reports/class_count.h"
#include "data/grade_levels.h"

namespace rq {

// The column order must match the field list in AppendStudentRows.
const std::string_view kStudentsHeader =
    "class_file,grade,grade_label,slot,last_name,first_name,sex,street,city,bus_route,phone,"
    "parent_name,attendance_code\r\n";

std::string PhoneText(const StudentRecord& r) {
  std::string prefix = CsvText(r.phonePrefix), number = CsvText(r.phoneNumber);
  // With one part blank the sum is just the other part, and with both blank it is empty, so no
  // stray hyphen appears.
  if (prefix.empty() || number.empty()) return prefix + number;
  return prefix + "-" + number;
}

void AppendStudentRows(std::string& out, const std::string& classFile, int grade,
                       const ClassRosterTable& roster) {
  const GradeLevel& level = GradeLevelOf(grade);
  const std::string label = CsvText(level.label);
  const std::string fileText = CsvFileName(classFile);
  for (int slot = 1; slot <= kRosterSlots; ++slot) {
    const StudentRecord& r = roster[slot];
    // Skipped slots leave gaps in the numbers: students in slots 1 and 3 keep 1 and 3.
    if (!IsListedStudent(r)) continue;
    // The attendance code the reports count with: an empty one is "N".
    AppendCsvRow(out, {fileText, level.code, label, std::to_string(slot), CsvText(r.lastName),
                       CsvText(r.firstName), CsvText(r.sex), CsvText(r.street), CsvText(r.city),
                       CsvText(r.busRoute), PhoneText(r), CsvText(r.parentName),
                       CsvText(EffectiveAttendanceCode(r))});
  }
}

}  // namespace rq

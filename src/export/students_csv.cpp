#include "export/students_csv.h"

#include "csv/csv.h"
#include "reports/class_count.h"
#include "data/grade_levels.h"

namespace rq {

const std::string_view kStudentsHeader =
    "class_file,grade,grade_label,slot,last_name,first_name,sex,street,city,bus_route,phone,"
    "parent_name,attendance_code\r\n";

namespace {

// "555-0142"; one part alone when the other is blank.
std::string PhoneOf(const StudentRecord& r) {
  std::string prefix = CsvText(r.phonePrefix), number = CsvText(r.phoneNumber);
  if (prefix.empty() || number.empty()) return prefix + number;
  return prefix + "-" + number;
}

}  // namespace

void AppendStudentRows(std::string& out, const std::string& classFile, int grade,
                       const ClassRosterTable& roster) {
  const GradeLevel& level = GradeLevelOf(grade);
  const std::string label = CsvText(level.label);
  for (int slot = 1; slot <= kRosterSlots; ++slot) {
    const StudentRecord& r = roster[slot];
    if (!IsListedStudent(r)) continue;
    // The attendance code the reports count with: an empty one is "N".
    // File names go out as they lie on disk.
    AppendCsvRow(out, {classFile, level.code, label, std::to_string(slot), CsvText(r.lastName),
                       CsvText(r.firstName), CsvText(r.sex), CsvText(r.street), CsvText(r.city),
                       CsvText(r.busRoute), PhoneOf(r), CsvText(r.parentName),
                       CsvText(EffectiveAttendanceCode(r))});
  }
}

}  // namespace rq

#include "export/attendance_csv.h"

#include <array>
#include <vector>

#include "calendar/dates.h"
#include "data/day_codes.h"
#include "csv/csv.h"
#include "print/number_format.h"
#include "reports/class_count.h"

namespace rq {

const std::string_view kAttendanceHeader =
    "class_file,slot,last_name,first_name,date,day_code,meaning,enrollment,absence,tardy\r\n";

namespace {

std::string Days(double v) { return FormatNumber(v, 1, 1); }

// The meaning in words from the day-code table; a character outside it has
// none (and counts nothing).
std::string MeaningOf(char code) {
  const DayCode* d = FindDayCode(code);
  return d ? d->meaning : "";
}

// The end of a row from the day code on, for every byte: what the reports
// count for it in a class of one full-day weight, or nothing at all (a
// student whose attendance code is not "N" gets no day tallies). Made once
// per kind of class: the rows run to millions.
struct CodeColumns {
  std::array<std::string, 256> counted, uncounted;
  explicit CodeColumns(double fullDayWeight) {
    for (int b = 0; b < 256; ++b) {
      const char code = static_cast<char>(b);
      std::string start = ",";
      // A zero byte is no code at all.
      AppendCsvField(start, b == 0 ? std::string() : Utf8OfCp437(std::string(1, code)));
      start += ',';
      AppendCsvField(start, MeaningOf(code));
      const DayWeight w = WeightOfDayCode(code, fullDayWeight);
      counted[static_cast<size_t>(b)] = start + "," + Days(w.enrolled) + "," + Days(w.absent) +
                                        "," + std::to_string(w.tardies) + std::string(kCsvLineEnd);
      uncounted[static_cast<size_t>(b)] = start + ",0.0,0.0,0" + std::string(kCsvLineEnd);
    }
  }
};

const CodeColumns& CodeColumnsOf(double fullDayWeight) {
  static const CodeColumns fullDays(1.0), halfDays(0.5);
  return fullDayWeight == 0.5 ? halfDays : fullDays;
}

}  // namespace

void AppendAttendanceRows(std::string& out, const std::string& classFile,
                          const ClassRosterTable& roster, const SchoolCalendarTable& calendar) {
  // The dated entries, as the procedures walk them: 1 to 254.
  std::vector<std::pair<int, std::string>> dates;
  for (int i = 1; i < kCalendarEntries; ++i)
    if (calendar[i].date.length > 0)
      dates.emplace_back(i, "," + IsoDateOf(DayNumberOfText(calendar[i].dateText())));
  const CodeColumns& columns = CodeColumnsOf(FullDayWeight(classFile));
  const std::string fileText = CsvFileName(classFile);
  for (int slot = 1; slot <= kRosterSlots; ++slot) {
    const StudentRecord& r = roster[slot];
    if (!IsListedStudent(r)) continue;
    std::string start;
    AppendCsvField(start, fileText);
    start += "," + std::to_string(slot) + ",";
    AppendCsvField(start, CsvText(r.lastName));
    start += ',';
    AppendCsvField(start, CsvText(r.firstName));
    const bool counted = EffectiveAttendanceCode(r) == "N";
    const auto& tail = counted ? columns.counted : columns.uncounted;
    for (const auto& [entry, date] : dates) {
      out += start;
      out += date;
      out += tail[static_cast<unsigned char>(r.dayCode(entry))];
    }
  }
}

}  // namespace rq

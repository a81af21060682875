#include "export/attendance_csv.h"

#include <algorithm>
#include <cstring>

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

}  // namespace

// The end of a row from the day code on, for every byte: what the reports
// count for it in a class of one full-day weight, or nothing at all (a
// student whose attendance code is not "N" gets no day tallies).
struct AttendanceRows::CodeColumns {
  std::array<CodePiece, 256> counted, uncounted;
  bool fit = true;
  size_t longest = 0;
  explicit CodeColumns(double fullDayWeight) {
    for (int b = 0; b < 256; ++b) {
      const char code = static_cast<char>(b);
      std::string start = ",";
      // A zero byte is no code at all.
      AppendCsvField(start, b == 0 ? std::string() : Utf8OfCp437(std::string(1, code)));
      start += ',';
      // The meaning in words from the day-code table; a character outside
      // it has none (and counts nothing).
      const DayCode* d = FindDayCode(code);
      AppendCsvField(start, d ? d->meaning : "");
      const DayWeight w = WeightOfDayCode(code, fullDayWeight);
      counted[static_cast<size_t>(b)].set(start + "," + Days(w.enrolled) + "," + Days(w.absent) +
                                          "," + std::to_string(w.tardies) +
                                          std::string(kCsvLineEnd));
      uncounted[static_cast<size_t>(b)].set(start + ",0.0,0.0,0" + std::string(kCsvLineEnd));
      fit = fit && counted[static_cast<size_t>(b)].fits && uncounted[static_cast<size_t>(b)].fits;
      longest = std::max({longest, counted[static_cast<size_t>(b)].text.size(),
                          uncounted[static_cast<size_t>(b)].text.size()});
    }
  }
};

AttendanceRows::AttendanceRows() = default;
AttendanceRows::~AttendanceRows() = default;

const AttendanceRows::CodeColumns& AttendanceRows::columnsOf(double fullDayWeight) {
  std::unique_ptr<CodeColumns>& columns = fullDayWeight == 0.5 ? halfDays_ : fullDays_;
  if (!columns) columns = std::make_unique<CodeColumns>(fullDayWeight);
  return *columns;
}

void AttendanceRows::readDates(const SchoolCalendarTable& calendar) {
  bool same = haveDates_;
  for (int i = 1; i < kCalendarEntries && same; ++i)
    same = calendar[i].date == datesOf_[static_cast<size_t>(i)];
  if (same) return;
  // The dated entries, as the procedures walk them: 1 to 254.
  dates_.clear();
  datesFit_ = true;
  longestDate_ = 0;
  for (int i = 1; i < kCalendarEntries; ++i) {
    datesOf_[static_cast<size_t>(i)] = calendar[i].date;
    if (calendar[i].date.length > 0) {
      dates_.push_back({i, {}});
      dates_.back().text.set("," + IsoDateOf(DayNumberOfText(calendar[i].dateText())));
      datesFit_ = datesFit_ && dates_.back().text.fits;
      longestDate_ = std::max(longestDate_, dates_.back().text.text.size());
    }
  }
  haveDates_ = true;
}

void AttendanceRows::append(CsvOutput& out, const std::string& classFile,
                            const ClassRosterTable& roster, const SchoolCalendarTable& calendar) {
  readDates(calendar);
  const CodeColumns& columns = columnsOf(FullDayWeight(classFile));
  const std::string fileText = CsvFileName(classFile);
  std::string startText;
  NamePiece start;
  for (int slot = 1; slot <= kRosterSlots; ++slot) {
    const StudentRecord& r = roster[slot];
    if (!IsListedStudent(r)) continue;
    startText.clear();
    AppendCsvField(startText, fileText);
    startText += "," + std::to_string(slot) + ",";
    AppendCsvField(startText, CsvText(r.lastName));
    startText += ',';
    AppendCsvField(startText, CsvText(r.firstName));
    start.set(startText);
    const bool counted = EffectiveAttendanceCode(r) == "N";
    const auto& tail = counted ? columns.counted : columns.uncounted;
    // The student's rows go straight into the file's buffer.
    // A whole piece is copied at the end of the last row too.
    const size_t most =
        dates_.size() * (std::max(startText.size(), NamePiece::kBytes) +
                         std::max(longestDate_, DatePiece::kBytes) +
                         std::max(columns.longest, CodePiece::kBytes));
    char* p = out.space(most);
    if (start.fits && datesFit_ && columns.fit) {
      for (const Dated& d : dates_) {
        p = start.put(p);
        p = d.text.put(p);
        p = tail[static_cast<unsigned char>(r.dayCode(d.entry))].put(p);
      }
    } else {
      for (const Dated& d : dates_) {
        p = start.putText(p);
        p = d.text.putText(p);
        p = tail[static_cast<unsigned char>(r.dayCode(d.entry))].putText(p);
      }
    }
    out.filled(p);
  }
}

}  // namespace rq

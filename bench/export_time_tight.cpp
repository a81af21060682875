// The floor rq_export is held against: a program that writes the attendance
// rows of every class in a folder, as tightly as they can be written. It
// makes the same loads as the export, in the export's order (grade, then
// name), copies each row from pieces made once into one buffer, writes it
// on in large pieces and flushes the file once at the end. It is run as a
// process, exec to exit, as rq_export is.
//
//   export_time_tight DATA_FOLDER OUT_FILE
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "calendar/dates.h"
#include "csv/csv.h"
#include "data/calendar_file.h"
#include "data/class_file.h"
#include "data/class_file_name.h"
#include "data/day_codes.h"
#include "export/attendance_csv.h"
#include "platform/files/folders.h"
#include "print/number_format.h"
#include "reports/class_count.h"

namespace {

using namespace rq;

// The attendance rows of every class in the folder, written to path; false
// when something failed.
bool TightAttendance(const std::string& folder, const std::string& path) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  std::vector<char> buf(1 << 20);
  size_t used = 0;
  bool ok = true;
  auto flushBuffer = [&] {
    ok = ok && ::write(fd, buf.data(), used) == static_cast<ssize_t>(used);
    used = 0;
  };
  auto put = [&](const char* p, size_t n) {
    if (used + n > buf.size()) flushBuffer();
    std::memcpy(buf.data() + used, p, n);
    used += n;
  };
  put(kAttendanceHeader.data(), kAttendanceHeader.size());
  // The row's end for each code byte and counted or not, made once.
  std::array<std::string, 256> tails[2][2];
  for (int half = 0; half < 2; ++half)
    for (int b = 0; b < 256; ++b) {
      const char code = static_cast<char>(b);
      std::string start = ",";
      AppendCsvField(start, b == 0 ? std::string() : Utf8OfCp437(std::string(1, code)));
      start += ',';
      const DayCode* d = FindDayCode(code);
      AppendCsvField(start, d ? d->meaning : "");
      const DayWeight w = WeightOfDayCode(code, half ? 0.5 : 1.0);
      tails[half][1][static_cast<size_t>(b)] = start + "," + FormatNumber(w.enrolled, 1, 1) + "," +
                                                FormatNumber(w.absent, 1, 1) + "," +
                                                std::to_string(w.tardies) + "\r\n";
      tails[half][0][static_cast<size_t>(b)] = start + ",0.0,0.0,0\r\n";
    }
  std::vector<std::pair<int, std::string>> classes;
  for (std::string& name : FindFiles("*.g*", folder))
    if (int g = GradeLevelOfClassFile(name)) classes.emplace_back(g, std::move(name));
  std::sort(classes.begin(), classes.end());
  auto roster = std::make_unique<ClassRosterTable>();
  auto calendar = std::make_unique<SchoolCalendarTable>();
  for (const auto& [grade, name] : classes) {
    const std::string file = folder + "/" + name;
    if (LoadClassFile(file, *roster, LoadAccess::ReadOnly).result != LoadResult::Read) continue;
    if (LoadCalendarFile(ClassCalendarName(file), *calendar, LoadAccess::ReadOnly).result ==
        LoadResult::NotFound)
      continue;
    std::vector<std::pair<int, std::string>> dates;
    for (int i = 1; i < kCalendarEntries; ++i)
      if ((*calendar)[i].date.length > 0)
        dates.emplace_back(i, "," + IsoDateOf(DayNumberOfText((*calendar)[i].dateText())));
    const auto& tail = tails[FullDayWeight(name) == 0.5 ? 1 : 0];
    for (int slot = 1; slot <= kRosterSlots; ++slot) {
      const StudentRecord& r = (*roster)[slot];
      if (!IsListedStudent(r)) continue;
      const std::string start = name + "," + std::to_string(slot) + "," + CsvText(r.lastName) +
                                "," + CsvText(r.firstName);
      const auto& ends = tail[EffectiveAttendanceCode(r) == "N" ? 1 : 0];
      for (const auto& [entry, date] : dates) {
        const std::string& end = ends[static_cast<unsigned char>(r.dayCode(entry))];
        put(start.data(), start.size());
        put(date.data(), date.size());
        put(end.data(), end.size());
      }
    }
  }
  flushBuffer();
  ok = ok && ::fsync(fd) == 0;
  return ::close(fd) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: export_time_tight DATA_FOLDER OUT_FILE\n");
    return 2;
  }
  return TightAttendance(argv[1], argv[2]) ? 0 : 1;
}

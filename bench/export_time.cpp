#include "export_time.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>
#include <memory>
#include <vector>
#include <filesystem>
#include <sstream>

#include "calendar/dates.h"
#include "csv/csv.h"
#include "data/calendar_file.h"
#include "data/class_file.h"
#include "data/class_file_name.h"
#include "data/day_codes.h"
#include "export/attendance_csv.h"
#include "export/export_run.h"
#include "platform/folders.h"
#include "print/number_format.h"
#include "reports/class_count.h"

namespace rq::bench {

namespace {

// The attendance rows of every class in the folder, written to path; the
// bytes written, or 0 when something failed.
size_t TightAttendance(const std::string& folder, const std::string& path) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return 0;
  std::vector<char> buf(1 << 20);
  size_t used = 0, total = 0;
  auto put = [&](const char* p, size_t n) {
    if (used + n > buf.size()) {
      total += static_cast<size_t>(::write(fd, buf.data(), used));
      used = 0;
    }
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
  auto roster = std::make_unique<ClassRosterTable>();
  auto calendar = std::make_unique<SchoolCalendarTable>();
  std::vector<std::string> names = FindFiles("*.g*", folder);
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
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
  total += static_cast<size_t>(::write(fd, buf.data(), used));
  bool flushed = ::fsync(fd) == 0;
  ::close(fd);
  return flushed ? total : 0;
}

}  // namespace

ExportFigures MeasureExport(const std::string& districtFolder, const std::string& outFolder) {
  ExportFigures f;
  ExportOptions options;
  options.dataFolder = districtFolder;
  options.outFolder = outFolder;
  std::ostringstream out, err;
  ExportIo io{out, err, nullptr};
  auto t0 = std::chrono::steady_clock::now();
  int code = RunExport(options, io);
  f.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  f.ok = code == kExportDone;
  std::error_code ec;
  for (const char* name : {"students.csv", "attendance.csv", "monthly.csv"})
    f.megabytes += static_cast<double>(std::filesystem::file_size(outFolder + "/" + name, ec)) / 1e6;
  const std::string tight = outFolder + "/tight-attendance.csv";
  t0 = std::chrono::steady_clock::now();
  size_t tightBytes = TightAttendance(districtFolder, tight);
  f.tightSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  f.sameRows = tightBytes > 0 &&
               tightBytes == std::filesystem::file_size(outFolder + "/attendance.csv", ec);
  std::filesystem::remove_all(outFolder, ec);
  return f;
}

}  // namespace rq::bench

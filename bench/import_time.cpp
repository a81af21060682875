#include "import_time.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <sstream>

#include "data/calendar_file.h"
#include "export/export_run.h"
#include "import/import_run.h"
#include "calendar/dates.h"

namespace rq::bench {

namespace {

double Since(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// 180 school days from 08/24/26, weekdays only.
SchoolCalendarTable SchoolYear() {
  SchoolCalendarTable t{};
  DayNumber day = DayNumberOfDate(2026, 8, 24);
  for (int entry = 1; entry <= 180; ++day) {
    if (WeekdayOf(day) == 0 || WeekdayOf(day) == 6) continue;
    t[entry].date.set(DateTextOf(day));
    t[entry].setCode(' ');
    ++entry;
  }
  return t;
}

std::string Roster(int classes) {
  std::string csv = "class_file,last_name,first_name,sex,street,city,bus_route,phone,parent_name\r\n";
  char line[256];
  for (int c = 0; c < classes; ++c)
    for (int s = 0; s < 30; ++s) {
      std::snprintf(line, sizeof line,
                    "C%05d.GR%d,STUDENT%02d,PUPIL%d,%c,%d MAIN ST,MAPLE FALLS,ROUTE %d,555-%04d,"
                    "PARENT %d\r\n",
                    c, 1 + c % 8, s, c, s % 2 ? 'F' : 'M', s + 1, c % 40, s, s);
      csv += line;
    }
  return csv;
}

// Previews, applies and previews again the roster into a fresh data
// folder holding only the master calendar; everything is removed after.
ImportFigures TimeRoster(const std::string& root, const std::string& name, const std::string& roster,
                         int expectedCode) {
  ImportFigures f;
  const std::string data = root + "/import-" + name;
  std::error_code ec;
  std::filesystem::remove_all(data, ec);
  std::filesystem::create_directories(data, ec);
  if (SaveCalendarFile(data + "/FALL26.CAL", SchoolYear()) != 0) {
    f.why = "no master calendar";
    return f;
  }
  const std::string rosterPath = root + "/roster-" + name + ".csv";
  {
    f.rosterMegabytes = static_cast<double>(roster.size()) / 1e6;
    std::FILE* out = std::fopen(rosterPath.c_str(), "wb");
    if (!out || std::fwrite(roster.data(), 1, roster.size(), out) != roster.size()) {
      f.why = "cannot write the roster";
      if (out) std::fclose(out);
      return f;
    }
    std::fclose(out);
  }
  ImportOptions options;
  options.dataFolder = data;
  options.file = rosterPath;
  options.calendar = "FALL26.CAL";
  auto run = [&](bool apply, double& seconds) {
    std::ostringstream out, err;
    ImportIo io{out, err};
    options.apply = apply;
    const auto t0 = std::chrono::steady_clock::now();
    const int code = RunImport(options, io);
    seconds = Since(t0);
    const std::string said = out.str();
    if (code == expectedCode) return true;
    const size_t refused = said.find("refused: ");
    f.why = "rq_import ended with " + std::to_string(code) + ": " + err.str() +
            (refused == std::string::npos ? "" : said.substr(refused, said.find('\n', refused) - refused));
    return false;
  };
  f.ok = run(false, f.previewSeconds) && run(true, f.applySeconds) && run(false, f.againSeconds);
  std::filesystem::remove_all(data, ec);
  std::filesystem::remove(rosterPath, ec);
  return f;
}

}  // namespace

ImportFigures MeasureImport(const std::string& root, int classes) {
  return TimeRoster(root, std::to_string(classes), Roster(classes), kImportDone);
}

ImportFigures MeasureOneClassImport(const std::string& root, int lines) {
  std::string csv = "class_file,last_name,first_name,sex,street,city,bus_route,phone,parent_name\r\n";
  char line[256];
  for (int s = 0; s < lines; ++s) {
    std::snprintf(line, sizeof line,
                  "BIG.GR1,STUDENT%06d,PUPIL,%c,%d MAIN ST,MAPLE FALLS,ROUTE 4,555-%04d,PARENT %d\r\n", s,
                  s % 2 ? 'F' : 'M', s % 100 + 1, s % 10000, s);
    csv += line;
  }
  // The class takes 50; every other line is refused, and said so.
  return TimeRoster(root, "one-class", csv, kImportRefused);
}

namespace {

SqliteFigures ExportOnce(const std::string& districtFolder, const std::string& outFolder,
                         bool sqlite) {
  SqliteFigures f;
  ExportOptions options;
  options.dataFolder = districtFolder;
  options.outFolder = outFolder;
  if (sqlite) options.sqlite = outFolder + ".db";
  options.today = DayNumberOfDate(2027, 6, 30);
  std::ostringstream out, err;
  ExportIo io{out, err, nullptr};
  const auto t0 = std::chrono::steady_clock::now();
  f.ok = RunExport(options, io) == kExportDone;
  f.seconds = Since(t0);
  std::error_code ec;
  if (sqlite) {
    f.megabytes = static_cast<double>(std::filesystem::file_size(options.sqlite, ec)) / 1e6;
    std::filesystem::remove(options.sqlite, ec);
  }
  std::filesystem::remove_all(outFolder, ec);
  return f;
}

}  // namespace

SqliteFigures MeasureSqliteExport(const std::string& districtFolder, const std::string& outFolder) {
  return ExportOnce(districtFolder, outFolder, true);
}

SqliteFigures MeasureCsvExportOnce(const std::string& districtFolder, const std::string& outFolder) {
  return ExportOnce(districtFolder, outFolder, false);
}

}  // namespace rq::bench

#include "import_time.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <sstream>
#include <vector>

#include "calendar/dates.h"
#include "data/calendar_file.h"
#include "data/class_file.h"
#include "export/export_run.h"
#include "import/class_store.h"
#include "import/import_run.h"
#include "import/roster_plan.h"
#include "import_floor.h"
#include "synthetic_district.h"

namespace rq::bench {

namespace {

double Since(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// 180 school days from 08/24/26, weekdays only.
SchoolCalendarTable SchoolYear() {
  SchoolCalendarTable t{};
  DayNumber day = DayNumberOfDate(2026, 8, 24);
  // The day advances on every pass but the entry only on a weekday: entries 1 to 5 are 08/24 to
  // 08/28, the weekend is passed over, and entry 6 is 08/31.
  for (int entry = 1; entry <= 180; ++day) {
    if (WeekdayOf(day) == 0 || WeekdayOf(day) == 6) continue;
    t[entry].date.set(DateTextOf(day));
    t[entry].setCode(' ');
    ++entry;
  }
  return t;
}

constexpr const char* kRosterHeader =
    "class_file,last_name,first_name,sex,street,city,bus_route,phone,parent_name\r\n";

// A roster's lines, written to out as they are made: held whole, a
// district's roster would count in the peak of every run forked after it.
void RosterOfClasses(std::FILE* out, int classes) {
  std::fputs(kRosterHeader, out);
  for (int c = 0; c < classes; ++c)
    for (int s = 0; s < 30; ++s)
      std::fprintf(out,
                   "C%05d.GR%d,STUDENT%02d,PUPIL%d,%c,%d MAIN ST,MAPLE FALLS,ROUTE %d,555-%04d,PARENT %d\r\n",
                   c, 1 + c % 8, s, c, s % 2 ? 'F' : 'M', s + 1, c % 40, s, s);
}

void RosterOfOneClass(std::FILE* out, int lines) {
  std::fputs(kRosterHeader, out);
  for (int s = 0; s < lines; ++s)
    std::fprintf(out, "BIG.GR1,STUDENT%06d,PUPIL,%c,%d MAIN ST,MAPLE FALLS,ROUTE 4,555-%04d,PARENT %d\r\n", s,
                 s % 2 ? 'F' : 'M', s % 100 + 1, s % 10000, s);
}

// The first line of a run's output that says what was refused, for a run
// that did not end as planned.
std::string FirstRefusal(const std::string& outputFile) {
  std::FILE* in = std::fopen(outputFile.c_str(), "rb");
  if (!in) return {};
  std::string head(1 << 20, '\0');
  head.resize(std::fread(head.data(), 1, head.size(), in));
  std::fclose(in);
  const size_t at = head.find("refused: ");
  return at == std::string::npos ? "" : head.substr(at, head.find('\n', at) - at);
}

// rq_import with args, its output into a file beside the data: the time
// from the fork to its end and the peak the kernel counted for the child.
// The exit status, or -1 when it did not run to its end.
int RunProgram(const std::string& program, const std::vector<std::string>& args,
               const std::string& outputFile, ImportRun& run) {
  const auto t0 = std::chrono::steady_clock::now();
  const pid_t pid = ::fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    const int out = ::open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out < 0) _exit(127);
    ::dup2(out, 1);
    ::dup2(out, 2);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(program.c_str(), argv.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (::wait4(pid, &status, 0, &usage) != pid) return -1;
  run.seconds = Since(t0);
  run.peakMegabytes = static_cast<double>(usage.ru_maxrss) / 1024.0;  // kB on Linux
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Previews, applies and previews again the file into the data folder,
// each run a process of its own.
void TimeRuns(ImportFigures& f, const std::string& program, std::vector<std::string> args,
              const std::string& outputFile, int expectedCode, int expectedAgain) {
  auto run = [&](bool apply, ImportRun& r, int expected) {
    std::vector<std::string> a = args;
    if (apply) a.push_back("--apply");
    const int code = RunProgram(program, a, outputFile, r);
    if (code == expected) return true;
    f.why = "rq_import ended with " + std::to_string(code) + ": " + FirstRefusal(outputFile);
    return false;
  };
  f.ok = run(false, f.preview, expectedCode) && run(true, f.apply, expectedCode) &&
         run(false, f.again, expectedAgain);
}

// A roster, written by write, into a fresh data folder holding only the
// master calendar, with the floor of its apply when withFloor; everything
// is removed after.
template <typename Write>
ImportFigures TimeRoster(const std::string& program, const std::string& root, const std::string& name,
                         Write write, int expectedCode, bool withFloor) {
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
  std::FILE* out = std::fopen(rosterPath.c_str(), "wb");
  const bool written = out && (write(out), !std::ferror(out));
  if (!out || std::fclose(out) != 0 || !written) {
    f.why = "cannot write the roster";
    return f;
  }
  f.fileMegabytes = static_cast<double>(std::filesystem::file_size(rosterPath, ec)) / 1e6;
  const std::string said = root + "/import-" + name + ".out";
  TimeRuns(f, program, {"--calendar", "FALL26.CAL", data, rosterPath}, said, expectedCode,
           expectedCode);
  // Every class is new: its calendar and its file, nothing backed up.
  const uint64_t journalBytes = std::filesystem::file_size(data + "/.rq-journal.csv", ec);
  if (f.ok && !ec && withFloor) f.floorSeconds = TimeImportFloor(data, data + "-floor", {true, false, journalBytes});
  std::filesystem::remove_all(data, ec);
  std::filesystem::remove(rosterPath, ec);
  std::filesystem::remove(said, ec);
  return f;
}

// September's codes of every student of the district's classes, as the
// class files hold them, one normal day in seven an absence.
bool MonthOfCodes(const std::string& data, const std::string& csvPath, std::string& why) {
  std::FILE* out = std::fopen(csvPath.c_str(), "wb");
  if (!out) {
    why = "cannot write the codes";
    return false;
  }
  std::fputs("class_file,last_name,first_name,date,day_code\r\n", out);
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(data))
    if (const std::string name = e.path().filename().string();
        ClassCalendarName(name) != name && std::filesystem::exists(data + "/" + ClassCalendarName(name)))
      names.push_back(name);
  std::sort(names.begin(), names.end());
  auto roster = std::make_unique<ClassRosterTable>();
  SchoolCalendarTable calendar{};
  std::string rows;
  for (const std::string& name : names) {
    const std::string unread = LoadClassForImport(data + "/" + name, *roster);
    if (!unread.empty() ||
        LoadCalendarFile(data + "/" + ClassCalendarName(name), calendar).result != LoadResult::Read) {
      std::fclose(out);
      why = "cannot read " + name + " " + unread;
      return false;
    }
    rows.clear();
    for (int slot = 1; slot <= kRosterSlots; ++slot) {
      const StudentRecord& r = (*roster)[slot];
      if (!r.inUse()) continue;
      for (int e = 1; e <= kLastListedDay; ++e) {
        const std::string date = calendar[e].dateText();  // MM/DD/YY
        if (date.size() != 8 || date.compare(0, 2, "09") != 0) continue;
        char code = r.dayCode(e);
        if (code == ' ' && (slot + e) % 7 == 0) code = 'A';
        rows += name + "," + Trimmed(r.lastName.str()) + "," + Trimmed(r.firstName.str()) + "," +
                IsoDateOf(DayNumberOfText(date)) + "," + std::string(1, code) + "\r\n";
      }
    }
    std::fwrite(rows.data(), 1, rows.size(), out);
  }
  return std::fclose(out) == 0;
}

}  // namespace

ImportFigures MeasureImport(const std::string& program, const std::string& root, int classes) {
  return TimeRoster(program, root, std::to_string(classes), [&](std::FILE* out) { RosterOfClasses(out, classes); },
                    kImportDone, true);
}

ImportFigures MeasureOneClassImport(const std::string& program, const std::string& root, int lines) {
  // The class takes 50; every other line is refused, and said so.
  return TimeRoster(program, root, "one-class", [&](std::FILE* out) { RosterOfOneClass(out, lines); },
                    kImportRefused, false);
}

ImportFigures MeasureMonthImport(const std::string& program, const std::string& root, int classes) {
  ImportFigures f;
  const std::string data = root + "/import-month-" + std::to_string(classes);
  const std::string csvPath = data + ".csv", said = data + ".out";
  std::error_code ec;
  std::filesystem::remove_all(data, ec);
  std::filesystem::create_directories(data, ec);
  LaySyntheticDistrict(data, classes);
  if (MonthOfCodes(data, csvPath, f.why)) {
    f.fileMegabytes = static_cast<double>(std::filesystem::file_size(csvPath, ec)) / 1e6;
    // Holidays and transfers keep their codes: those lines come back
    // unchanged, and nothing is refused.
    const std::string journal = data + "/.rq-journal.csv";
    TimeRuns(f, program, {"--attendance", data, csvPath}, said, kImportDone, kImportDone);
    const uint64_t journalBytes = std::filesystem::file_size(journal, ec);
    if (f.ok && !ec) f.floorSeconds = TimeImportFloor(data, data + "-floor", {false, true, journalBytes});
  }
  std::filesystem::remove_all(data, ec);
  std::filesystem::remove(csvPath, ec);
  std::filesystem::remove(said, ec);
  return f;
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

// The benchmark: a synthetic district of N classes, the real procedures
// driven by the headless backend with the printer to a file, and beside
// them the raw cost of reading the same files. Prints its figures.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "app/program.h"
#include "calendar/calendar_procedures.h"
#include "data/class_file.h"
#include "file_procedures/data_file_dialogue.h"
#include "platform/console/console.h"
#include "platform/files/folders.h"
#include "support/headless.h"
#include "platform/threads/read_ahead.h"
#include "platform/threads/worker_thread.h"
#include "print/file_printer.h"
#include "print/printer_device.h"
#include "reports/class_summary.h"
#include "reports/report_procedures.h"
#include "export_time.h"
#include "host_state.h"
#include "import_time.h"
#include "independent_sum.h"
#include "mass_update_time.h"
#include "report_peak_process.h"
#include "startup_process.h"
#include "synthetic_district.h"
#include "terminal_bytes.h"

namespace {

using Clock = std::chrono::steady_clock;

// The best of repeats runs; before, when given, goes ahead of each run
// untimed.
double SecondsOf(const std::function<void()>& run, int repeats,
                 const std::function<void()>& before = {}) {
  double best = 1e100;
  for (int i = 0; i < repeats; ++i) {
    if (before) before();
    auto t0 = Clock::now();
    run();
    double s = std::chrono::duration<double>(Clock::now() - t0).count();
    if (s < best) best = s;
  }
  return best;
}

// A run to time, and what goes ahead of it untimed.
struct TimedRun {
  std::function<void()> run, before;
};

// The best time of each of runs, each run once in turn, repeats times.
std::vector<double> BestInTurn(const std::vector<TimedRun>& runs, int repeats) {
  std::vector<double> best(runs.size(), 1e100);
  for (int i = 0; i < repeats; ++i) {
    for (size_t r = 0; r < runs.size(); ++r) {
      if (runs[r].before) runs[r].before();
      auto t0 = Clock::now();
      runs[r].run();
      best[r] = std::min(best[r], std::chrono::duration<double>(Clock::now() - t0).count());
    }
  }
  return best;
}

// The raw cost: every class file and class calendar read with plain read
// calls, by as many threads as given, each taking the next file of the list
// into a buffer of its own, and each keeping a table of open files of its
// own as the reports' readers do (a shared table's lock would slow the floor
// and flatter the reports). With the reports' number of reader threads it
// is the floor the reports are held against.
void RawRead(const std::vector<std::string>& files, size_t threads, bool ownTables = true) {
  std::atomic<size_t> next{0};
  auto reader = [&] {
    if (threads > 1 && ownTables) rq::KeepOwnFileTable();
    std::vector<char> buf(1 << 16);
    for (size_t k; (k = next++) < files.size();) {
      int fd = ::open(files[k].c_str(), O_RDONLY);
      if (fd < 0) continue;
      while (::read(fd, buf.data(), buf.size()) > 0) {
      }
      ::close(fd);
    }
  };
  if (threads <= 1) return reader();
  std::vector<std::thread> readers;
  for (size_t t = 0; t < threads; ++t) readers.emplace_back(reader);
  for (std::thread& t : readers) t.join();
}

// A backend that answers the month picker with September and records
// nothing, so the figures are those of the program's own work.
struct BenchBackend : rq::HeadlessBackend {};

void ExpandedReportToday() { rq::ExpandedMonthlyReport(rq::SystemToday()); }

void PickSeptemberAndRun(rq::HeadlessBackend& backend, void (*procedure)()) {
  backend.pushKeys({'S', 13});
  procedure();
}

struct Figures {
  int n = 0;
  double raw = 0, rawOneThread = 0, rawShared = 0, district = 0, expanded = 0, classSummary = 0, updateDays = -1;
  rq::bench::MassUpdateFigures massUpdate;
  long peakKb = 0;
  double stealPercent = 0, mbReadFromDisk = 0;  // while the reports were timed
  char wrong[240] = "";  // a report figure that is not the files' sum
};

std::string DistrictDir(const std::string& root, int n) {
  return root + "/district-" + std::to_string(n);
}

// An installed folder holds its colour file, so start-up finds it by its
// name without searching the folder.
void LayColourFile(const std::string& dir) {
  std::ofstream(dir + "/RQ_COLORS.DAT", std::ios::binary) << "15\r\n0\r\n14\r\n1\r\n15\r\n4\r\n";
}

// The district of n classes, laid once and kept between runs. A multiple of
// 10,000 above it is made of hard links to the 10,000 district's files, so
// it costs little disk.
std::string EnsureDistrict(const std::string& root, int n) {
  std::string dir = DistrictDir(root, n);
  std::filesystem::create_directories(dir);
  LayColourFile(dir);
  if (rq::FindFiles("*.g*", dir).size() == static_cast<size_t>(n)) return dir;
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  if (n > 10000 && n % 10000 == 0 && n / 10000 <= 26) {
    std::string from = EnsureDistrict(root, 10000);
    for (const auto& entry : std::filesystem::directory_iterator(from)) {
      std::string name = entry.path().filename().string();
      if (name[0] != 'C' || !entry.is_regular_file()) continue;
      for (int copy = 0; copy < n / 10000; ++copy) {
        std::string linked = name;
        linked[0] = static_cast<char>('C' + copy);
        std::filesystem::create_hard_link(entry.path(), dir + "/" + linked);
      }
    }
  } else {
    rq::bench::LaySyntheticDistrict(dir, n);
  }
  LayColourFile(dir);
  return dir;
}

// Runs the report once to a print file of its own and holds its figures
// against the files' own sums.
std::string CheckReport(rq::HeadlessBackend& backend, void (*report)(), const std::string& file,
                        const rq::bench::DistrictSums& sums,
                        std::string (*check)(const std::string&, const rq::bench::DistrictSums&)) {
  std::filesystem::remove(file);
  rq::SetPrinterDevice(std::make_unique<rq::FilePrinter>(file));
  PickSeptemberAndRun(backend, report);
  rq::SetPrinterDevice(nullptr);
  std::ifstream in(file, std::ios::binary);
  std::string printed((std::istreambuf_iterator<char>(in)), {});
  std::filesystem::remove(file);
  return check(printed, sums);
}

// RQ_BENCH_PARTS ("update,export,sqlite,import,startup,terminal") names the parts run
// beside the reports; all of them when unset.
bool Wanted(const char* part) {
  const char* parts = std::getenv("RQ_BENCH_PARTS");
  if (!parts) return true;
  return ("," + std::string(parts) + ",").find("," + std::string(part) + ",") != std::string::npos;
}

// The program built beside the benchmark: build/RQ for build/bench/rq_bench.
std::string ProgramBeside(const char* name) {
  std::filesystem::path bench = std::filesystem::canonical("/proc/self/exe");
  return (bench.parent_path().parent_path() / name).string();
}

Figures Measure(int n, const std::string& root) {
  Figures f;
  f.n = n;
  std::string dir = EnsureDistrict(root, n);
  if (::chdir(dir.c_str()) != 0) std::exit(1);
  std::vector<std::string> files;
  for (const auto& name : rq::FindFiles("*", ".")) files.push_back(name);

  rq::HeadlessBackend backend;
  rq::SetDevices(backend);

  // The check in a process of its own, so that its sums are not counted
  // in the reports' peak memory.
  int pipefd[2];
  if (::pipe(pipefd) != 0) std::exit(1);
  pid_t pid = ::fork();
  if (pid == 0) {
    ::close(pipefd[0]);
    rq::bench::DistrictSums sums = rq::bench::SumDistrict(".", "09");
    std::string wrong = CheckReport(backend, rq::DistrictSummary, root + "/check-district.prn",
                                    sums, rq::bench::CheckDistrictSummary);
    if (wrong.empty())
      wrong = CheckReport(backend, ExpandedReportToday, root + "/check-expanded.prn", sums,
                          rq::bench::CheckExpandedReport);
    std::snprintf(f.wrong, sizeof f.wrong, "%s", wrong.c_str());
    if (::write(pipefd[1], f.wrong, sizeof f.wrong) != sizeof f.wrong) _exit(1);
    _exit(0);
  }
  ::close(pipefd[1]);
  if (::read(pipefd[0], f.wrong, sizeof f.wrong) != sizeof f.wrong)
    std::snprintf(f.wrong, sizeof f.wrong, "the check did not end");
  ::close(pipefd[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (f.wrong[0]) return f;

  // Each report prints into a print file made afresh: one that grew run
  // after run (gigabytes) would be written back to disk while the next
  // runs are timed.
  const std::string printFile = root + "/bench.prn";
  auto freshPrintFile = [&] { (void)::truncate(printFile.c_str(), 0); };
  rq::SetPrinterDevice(std::make_unique<rq::FilePrinter>(printFile));
  // A small district runs in a millisecond or two, where noise weighs most.
  int repeats = n <= 1000 ? 15 : 7;

  RawRead(files, 1);  // warm the cache
  f.rawOneThread = SecondsOf([&] { RawRead(files, 1); }, repeats);
  // The floors and the reports in turn, the best of each: a burst of
  // other work on the machine then falls on all of them alike rather than
  // on whichever was being timed.
  const rq::bench::HostState hostBefore = rq::bench::HostStateNow();
  const std::vector<double> best = BestInTurn(
      {{[&] { RawRead(files, rq::ReadAhead::MostReaders()); }, {}},
       {[&] { RawRead(files, rq::ReadAhead::MostReaders(), false); }, {}},
       {[&] { PickSeptemberAndRun(backend, rq::DistrictSummary); }, freshPrintFile},
       {[&] { PickSeptemberAndRun(backend, ExpandedReportToday); }, freshPrintFile}},
      repeats);
  const rq::bench::HostState hostAfter = rq::bench::HostStateNow();
  f.stealPercent = rq::bench::StealPercent(hostBefore, hostAfter);
  f.mbReadFromDisk = rq::bench::MbReadFromDisk(hostBefore, hostAfter);
  f.raw = best[0];
  f.rawShared = best[1];
  f.district = best[2];
  f.expanded = best[3];

  // One class summary of a full class: preview closed with Esc, printed.
  std::string full;
  for (const auto& name : rq::FindFiles("*.g*", ".")) {
    rq::ClassRosterTable roster;
    rq::ReadClass(name, roster);
    int listed = 0;
    for (int s = 1; s <= rq::kRosterSlots; ++s) listed += roster[s].inUse();
    if (listed >= 48) {
      full = name;
      break;
    }
  }
  f.classSummary = SecondsOf(
      [&] {
        backend.pushKeys({27, 'Y'});
        rq::ClassSummaryReport(full, "09", "BENCH - First grade");
      },
      repeats, freshPrintFile);
  freshPrintFile();
  // Both reports in a process of their own, started afresh, so that none
  // of this process's lists and sums count in their peak memory.
  f.peakKb = rq::bench::ReportPeakKb(ProgramBeside("bench/rq_report_peak"), dir,
                                     root + "/peak.prn");
  std::filesystem::remove(root + "/peak.prn");

  // The mass update rewrites every class; a district of hard links is left
  // alone, since rewriting it would part it from the files it shares.
  if (n <= 10000 && Wanted("update")) {
    auto classes = rq::FindFiles("*.g*", ".");
    f.updateDays = SecondsOf(
        [&] {
          for (const auto& c : classes) rq::UpdateClassDays(c, "09/14/26", "09/15/26", 'S');
        },
        1);
    f.massUpdate = rq::bench::MeasureMassUpdate(n);
  }
  return f;
}

// The sizes of a list such as "100,10000,40000".
std::vector<int> SizesFrom(const char* list) {
  std::vector<int> sizes;
  for (const char* p = list; *p;) {
    sizes.push_back(std::atoi(p));
    while (*p && *p != ',') ++p;
    if (*p == ',') ++p;
  }
  return sizes;
}

}  // namespace

int main(int argc, char** argv) {
  std::string root = argc > 1 ? argv[1] : "/tmp/rq-bench";
  std::filesystem::create_directories(root);
  std::vector<int> sizes = SizesFrom("100,10000,40000");
  if (const char* env = std::getenv("RQ_BENCH_SIZES")) sizes = SizesFrom(env);
  std::vector<int> startSizes = SizesFrom("5,10000,40000");
  if (const char* env = std::getenv("RQ_BENCH_START_SIZES")) startSizes = SizesFrom(env);
  bool allRight = true;

  std::printf("Rollquill benchmark (best of several runs, warm cache)\n");
  std::printf("raw read: the same files by %zu threads, the reports' most reader threads here, "
              "each with a file table of its own as the readers (and by one thread)\n\n",
              rq::ReadAhead::MostReaders());
  std::printf("%7s %19s | %-25s | %-25s | %10s | %11s | %8s\n", "classes", "raw read",
              "district summary", "expanded report", "class sum.", "update days", "peak MB");
  std::printf("%7s %19s | %-25s | %-25s | %10s | %11s | %8s\n", "", "us/class (1 thread)",
              "us/class  x raw", "us/class  x raw", "ms", "us/class", "");
  std::vector<Figures> all;
  for (int n : sizes) {
    // Each size in its own process, so its peak memory is its own.
    int pipefd[2];
    if (::pipe(pipefd) != 0) return 1;
    pid_t pid = ::fork();
    if (pid == 0) {
      ::close(pipefd[0]);
      Figures f = Measure(n, root);
      if (::write(pipefd[1], &f, sizeof f) != sizeof f) _exit(1);
      _exit(0);
    }
    ::close(pipefd[1]);
    Figures f;
    bool ok = ::read(pipefd[0], &f, sizeof f) == sizeof f;
    ::close(pipefd[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!ok) {
      std::printf("%7d  (run failed)\n", n);
      allRight = false;
      continue;
    }
    if (f.wrong[0]) {
      std::printf("%7d  WRONG FIGURE, not timed: %s\n", n, f.wrong);
      allRight = false;
      continue;
    }
    all.push_back(f);
    double per = 1e6 / n;
    char update[32] = "          -";
    if (f.updateDays >= 0) std::snprintf(update, sizeof update, "%11.2f", f.updateDays * per);
    char peak[32] = "       -";
    if (f.peakKb >= 0) std::snprintf(peak, sizeof peak, "%8.1f", f.peakKb / 1024.0);
    std::printf("%7d %8.2f (%8.2f) | %9.2f %6.2fx         | %9.2f %6.2fx         | %10.2f | %s | %s\n",
                n, f.raw * per, f.rawOneThread * per, f.district * per, f.district / f.raw, f.expanded * per,
                f.expanded / f.raw, f.classSummary * 1e3, update, peak);
  }
  if (!all.empty())
    std::printf("\nboth reports' figures equal the sums of the files at every size above\n");
  // The floor as it was timed before the readers kept tables of their own.
  for (const Figures& f : all)
    std::printf("raw read by %zu threads sharing one file table at %d: %.2f us/class, "
                "district summary %.2fx, expanded report %.2fx\n",
                rq::ReadAhead::MostReaders(), f.n, f.rawShared * 1e6 / f.n, f.district / f.rawShared,
                f.expanded / f.rawShared);
  // Figures taken while the host took CPU time back, or while warm reads
  // went to disk, are the machine's more than the program's.
  for (const Figures& f : all)
    std::printf("while the reads and reports were timed at %d: %.1f%% CPU steal, %.1f MB read from disk\n",
                f.n, f.stealPercent, f.mbReadFromDisk);
  if (all.size() >= 2) {
    const Figures& a = all.front();
    const Figures& b = all.back();
    std::printf("time per class at %d against %d: district summary %.2fx, expanded report %.2fx\n",
                b.n, a.n, (b.district / b.n) / (a.district / a.n),
                (b.expanded / b.n) / (a.expanded / a.n));
  }

  bool massTitle = false;
  for (const Figures& f : all) {
    if (!f.massUpdate.ok) continue;
    if (!massTitle)
      std::printf("\nmass update, every class answered with Enter held, us per class:\n"
                  "%7s %14s %16s %18s %10s\n", "classes", "to last answer", "with end flush",
                  "same bytes, no flush", "x no flush");
    massTitle = true;
    const rq::bench::MassUpdateFigures& m = f.massUpdate;
    double per = 1e6 / f.n;
    std::printf("%7d %14.2f %16.2f %18.2f %10.2fx\n", f.n, m.toLastAnswer * per,
                m.withEndFlush * per, m.noFlush * per, m.withEndFlush / m.noFlush);
  }

  if (Wanted("export"))
    std::printf("\nCSV export (rq_export: students, attendance, monthly and student-year files),\n"
                "beside a tight formatter of the attendance rows; both run as processes, exec to\n"
                "exit, in turn (each first in every other pair), each into fresh files; medians\n");
  for (int n : Wanted("export") ? sizes : std::vector<int>{}) {
    if (n > 10000) continue;  // its attendance file alone would be gigabytes
    // A small district exports in a tenth of a second, where noise weighs most.
    const int runs = n <= 1000 ? 21 : 5;
    rq::bench::ExportFigures e = rq::bench::MeasureExport(
        DistrictDir(root, n), root + "/export-" + std::to_string(n), runs);
    if (!e.ok) {
      std::printf("%7d classes: (export failed)\n", n);
      allRight = false;
      continue;
    }
    if (!e.sameBytes) allRight = false;
    std::printf("%7d classes: %8.3f s %10.2f us/class %10.1f MB written; the formatter %.3f s "
                "(%s), %.2fx (%d runs each)\n",
                n, e.seconds, e.seconds * 1e6 / n, e.megabytes, e.tightSeconds,
                e.sameBytes ? "the same bytes" : "NOT THE SAME BYTES", e.ratio, e.runs);
  }

  if (Wanted("sqlite")) std::printf("\nSQLite export (rq_export --sqlite, with the CSV files; the database's size)\n");
  for (int n : Wanted("sqlite") ? sizes : std::vector<int>{}) {
    if (n > 10000) continue;
    rq::bench::SqliteFigures q = rq::bench::MeasureSqliteExport(
        DistrictDir(root, n), root + "/sqlite-" + std::to_string(n));
    if (!q.ok)
      std::printf("%7d classes: (export failed)\n", n);
    else
      std::printf("%7d classes: %8.2f s %10.1f MB database\n", n, q.seconds, q.megabytes);
  }

  if (Wanted("import"))
    std::printf("\nroster import (rq_import, 30 students a class, every class new: a first day)\n");
  for (int n : Wanted("import") ? sizes : std::vector<int>{}) {
    if (n > 10000) continue;
    rq::bench::ImportFigures im = rq::bench::MeasureImport(root, n);
    if (!im.ok)
      std::printf("%7d classes: not measured (%s)\n", n, im.why.c_str());
    else
      std::printf("%7d classes: roster %6.1f MB, preview %7.2f s, apply %7.2f s, again %7.2f s\n", n,
                  im.rosterMegabytes, im.previewSeconds, im.applySeconds, im.againSeconds);
  }
  if (Wanted("import")) {
    // The size of a district's whole roster, every line naming one class:
    // the lines of a class are looked up, never walked for each line.
    const int lines = 300000;
    rq::bench::ImportFigures im = rq::bench::MeasureOneClassImport(root, lines);
    std::printf("%d roster lines naming one class (50 taken, the rest refused):\n", lines);
    if (!im.ok)
      std::printf("          not measured (%s)\n", im.why.c_str());
    else
      std::printf("        roster %6.1f MB, preview %7.2f s, apply %7.2f s, again %7.2f s\n", im.rosterMegabytes,
                  im.previewSeconds, im.applySeconds, im.againSeconds);
  }

  if (Wanted("startup"))
    std::printf("\nstart-up of build/RQ on a pseudo-terminal, exec to the first menu drawn\n");
  std::string program = ProgramBeside("RQ");
  // With the colour file, as an installed folder holds it, and without,
  // as a folder the user starts the program in may be.
  for (int n : Wanted("startup") ? startSizes : std::vector<int>{}) {
    const std::string dir = EnsureDistrict(root, n);
    std::string why;
    double with = rq::bench::StartupMs(program, dir, why);
    std::filesystem::remove(dir + "/RQ_COLORS.DAT");
    double without = with < 0 ? -1 : rq::bench::StartupMs(program, dir, why);
    LayColourFile(dir);
    if (with < 0 || without < 0)
      std::printf("%7d classes: not measured (%s)\n", n, why.c_str());
    else
      std::printf("%7d classes: %6.2f ms with the colour file, %6.2f ms without\n", n, with,
                  without);
  }

  if (!Wanted("terminal")) return allRight ? 0 : 1;
  std::printf("\nterminal output (xterm-256color, UTF-8, on a pseudo-terminal)\n");
  std::string gridDir = root + "/grid";
  std::filesystem::create_directories(gridDir);
  rq::bench::TerminalFigures grid = rq::bench::MeasureGridStep(gridDir);
  if (grid.ok)
    std::printf("weekly grid: screen drawn %zu bytes, one cursor step %zu bytes\n",
                grid.fullPaintBytes, grid.stepBytes);
  else
    std::printf("weekly grid: not measured (%s)\n", grid.why.c_str());
  std::string browserDir = root + "/browser";
  std::filesystem::create_directories(browserDir);
  rq::bench::TerminalFigures browser = rq::bench::MeasureBrowserStep(browserDir);
  if (browser.ok)
    std::printf("file browser: opened %zu bytes, one cursor key %zu bytes\n",
                browser.fullPaintBytes, browser.stepBytes);
  else
    std::printf("file browser: not measured (%s)\n", browser.why.c_str());
  std::string massDir = root + "/mass-update";
  std::filesystem::remove_all(massDir);
  std::filesystem::create_directories(massDir);
  rq::bench::TerminalFigures mass = rq::bench::MeasureMassUpdateStep(massDir);
  if (mass.ok)
    std::printf("mass update: one class answered and the next asked %zu bytes\n", mass.stepBytes);
  else
    std::printf("mass update: not measured (%s)\n", mass.why.c_str());
  for (int n : sizes) {
    std::string why;
    size_t bytes = rq::bench::DistrictSummaryBytes(DistrictDir(root, n), why);
    if (!why.empty())
      std::printf("district summary over %d classes: not measured (%s)\n", n, why.c_str());
    else
      std::printf("district summary over %d classes (%d progress boxes): %zu bytes\n", n, n,
                  bytes);
  }
  return allRight ? 0 : 1;
}

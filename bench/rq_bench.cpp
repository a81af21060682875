// The benchmark: a synthetic district of N classes, the real procedures
// driven by the headless backend with the printer to a file, and beside
// them the best this machine does of the same work with plain calls, in
// folders of the benchmark's own. Prints its figures.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <string>
#include <vector>

#include "app/program.h"
#include "calendar/calendar_procedures.h"
#include "data/class_file.h"
#include "file_procedures/data_file_dialogue.h"
#include "platform/console/console.h"
#include "platform/files/folders.h"
#include "support/headless.h"
#include "print/file_printer.h"
#include "print/printer_device.h"
#include "reports/class_summary.h"
#include "reports/report_procedures.h"
#include "export_time.h"
#include "host_state.h"
#include "import_time.h"
#include "bench_figures.h"
#include "bench_keys.h"
#include "bench_root.h"
#include "independent_sum.h"
#include "peak_memory.h"
#include "program_parts.h"
#include "read_floor.h"
#include "mass_update_time.h"
#include "report_peak_process.h"
#include "startup_process.h"
#include "synthetic_district.h"
#include "terminal_bytes.h"

namespace {

using rq::bench::Figures;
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

void ExpandedReportToday() { rq::ExpandedMonthlyReport(rq::SystemToday()); }

void PickSeptemberAndRun(rq::bench::BenchKeys& backend, void (*procedure)()) {
  backend.pushKeys({'S', 13});
  procedure();
}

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
std::string CheckReport(rq::bench::BenchKeys& backend, void (*report)(), const std::string& file,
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

  // Keys the runs did not plan for are answered and named, not thrown.
  rq::bench::BenchKeys backend;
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

  const size_t classes = rq::FindFiles("*.g*", ".").size();
  std::ifstream("/proc/loadavg") >> f.loadAverage;
  rq::bench::ListedRead(files, 1);  // warm the cache
  // The floors and the reports in turn, the best of each: a burst of
  // other work on the machine then falls on all of them alike rather than
  // on whichever was being timed.
  std::vector<TimedRun> runs;
  for (size_t readers : rq::bench::FloorReaderCounts()) {
    if (f.floorCount == rq::bench::kMostFloors) break;
    f.floorReaders[f.floorCount++] = readers;
    runs.push_back({[readers, classes] { rq::bench::WalkAndRead(readers, classes); }, {}});
  }
  runs.push_back({[&] { rq::bench::ListedRead(files, 8); }, {}});
  runs.push_back({[&] { rq::bench::ListedRead(files, 8, false); }, {}});
  runs.push_back({[&] { PickSeptemberAndRun(backend, rq::DistrictSummary); }, freshPrintFile});
  runs.push_back({[&] { PickSeptemberAndRun(backend, ExpandedReportToday); }, freshPrintFile});
  const rq::bench::HostState hostBefore = rq::bench::HostStateNow();
  const std::vector<double> best = BestInTurn(runs, repeats);
  const rq::bench::HostState hostAfter = rq::bench::HostStateNow();
  f.stealPercent = rq::bench::StealPercent(hostBefore, hostAfter);
  f.mbReadFromDisk = rq::bench::MbReadFromDisk(hostBefore, hostAfter);
  for (size_t i = 0; i < f.floorCount; ++i) {
    f.floors[i] = best[i];
    if (best[i] < f.floors[f.bestFloor]) f.bestFloor = i;
  }
  f.listedOwn = best[f.floorCount];
  f.listedShared = best[f.floorCount + 1];
  f.district = best[f.floorCount + 2];
  f.expanded = best[f.floorCount + 3];
  if (!backend.why().empty()) {
    std::snprintf(f.unplanned, sizeof f.unplanned, "the reports: %s", backend.why().c_str());
    return f;
  }

  // One class summary of a full class: preview closed with Esc, printed.
  std::string full;
  for (const auto& name : rq::FindFiles("*.g*", ".")) {
    rq::ClassRosterTable roster;
    (void)rq::ReadClass(name, roster);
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

  if (!backend.why().empty()) {
    std::snprintf(f.unplanned, sizeof f.unplanned, "the class summary: %s", backend.why().c_str());
    return f;
  }

  // The mass update runs in a copy of the district, which stays as it is:
  // the same district is timed again, and exported, after it.
  if (n <= 10000 && Wanted("update"))
    f.massUpdate = rq::bench::MeasureMassUpdate(dir, root + "/update-" + std::to_string(n), true);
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
  std::vector<int> sizes = SizesFrom("100,1000,10000,40000");
  if (const char* env = std::getenv("RQ_BENCH_SIZES")) sizes = SizesFrom(env);
  std::vector<int> startSizes = SizesFrom("5,10000,40000");
  if (const char* env = std::getenv("RQ_BENCH_START_SIZES")) startSizes = SizesFrom(env);
  bool allRight = true;

  // Two benchmarks in one folder would change each other's districts.
  if (rq::bench::HoldBenchFolder(root, true) < 0) {
    std::printf("cannot lock %s for the benchmark\n", root.c_str());
    return 1;
  }

  std::printf("Rollquill benchmark (best of several runs, warm cache)\n");
  rq::bench::PrintReportTitle();
  std::vector<Figures> all;
  for (int n : sizes) {
    // Each size in its own process, so its peak memory is its own.
    Figures f;
    long kb = 0;
    if (!rq::bench::InChild(f, kb, [&] { return Measure(n, root); })) {
      std::printf("%7d  (run failed)\n", n);
      allRight = false;
      continue;
    }
    if (f.wrong[0]) {
      std::printf("%7d  WRONG FIGURE, not timed: %s\n", n, f.wrong);
      allRight = false;
      continue;
    }
    if (f.unplanned[0]) {
      std::printf("%7d  not measured: %s\n", n, f.unplanned);
      allRight = false;
      continue;
    }
    all.push_back(f);
    rq::bench::PrintReportLine(f);
  }
  if (!all.empty())
    std::printf("\nboth reports' figures equal the sums of the files at every size above\n");
  rq::bench::PrintReportNotes(all);
  rq::bench::PrintMassUpdate(all);
  for (const Figures& f : all)
    if (f.massUpdate.why[0]) allRight = false;

  if (Wanted("export") && !rq::bench::PrintCsvExports(root, sizes)) allRight = false;
  if (Wanted("sqlite")) rq::bench::PrintSqliteExports(root, sizes);
  if (Wanted("import")) rq::bench::PrintImports(ProgramBeside("rq_import"), root, sizes);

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

// The benchmark: a synthetic district of N classes, the real procedures
// driven by the headless backend with the printer to a file, and beside
// them the raw cost of reading the same files. Prints its figures.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/program.h"
#include "calendar/calendar_procedures.h"
#include "data/class_file.h"
#include "platform/console.h"
#include "platform/folders.h"
#include "platform/headless.h"
#include "print/file_printer.h"
#include "print/printer_device.h"
#include "reports/class_summary.h"
#include "reports/report_procedures.h"
#include "export_time.h"
#include "synthetic_district.h"
#include "terminal_bytes.h"

namespace {

using Clock = std::chrono::steady_clock;

double secondsOf(const std::function<void()>& run, int repeats) {
  double best = 1e100;
  for (int i = 0; i < repeats; ++i) {
    auto t0 = Clock::now();
    run();
    double s = std::chrono::duration<double>(Clock::now() - t0).count();
    if (s < best) best = s;
  }
  return best;
}

// The raw cost: every class file and class calendar read with plain read
// calls into one buffer.
void rawRead(const std::vector<std::string>& files) {
  static std::vector<char> buf(1 << 16);
  for (const auto& f : files) {
    int fd = ::open(f.c_str(), O_RDONLY);
    if (fd < 0) continue;
    while (::read(fd, buf.data(), buf.size()) > 0) {
    }
    ::close(fd);
  }
}

// A backend that answers the month picker with September and records
// nothing, so the figures are those of the program's own work.
struct BenchBackend : rq::HeadlessBackend {};

void pickSeptemberAndRun(rq::HeadlessBackend& backend, void (*procedure)()) {
  backend.pushKeys({'S', 13});
  procedure();
}

long peakKb() {
  rusage ru{};
  getrusage(RUSAGE_SELF, &ru);
  return ru.ru_maxrss;
}

struct Figures {
  int n = 0;
  double raw = 0, district = 0, expanded = 0, classSummary = 0, updateDays = 0, startup = 0;
  long peakKb = 0;
};

Figures measure(int n, const std::string& root) {
  Figures f;
  f.n = n;
  std::string dir = root + "/district-" + std::to_string(n);
  std::filesystem::create_directories(dir);
  if (rq::findFiles("*.g*", dir).size() != static_cast<size_t>(n)) {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    rq::bench::laySyntheticDistrict(dir, n);
  }
  if (::chdir(dir.c_str()) != 0) std::exit(1);
  std::vector<std::string> files;
  for (const auto& name : rq::findFiles("*", ".")) files.push_back(name);

  rq::HeadlessBackend backend;
  rq::setBackend(&backend);
  rq::setPrinterDevice(std::make_unique<rq::FilePrinter>(root + "/bench.prn"));
  int repeats = n >= 10000 ? 3 : 5;

  rawRead(files);  // warm the cache
  f.raw = secondsOf([&] { rawRead(files); }, repeats);
  f.district = secondsOf([&] { pickSeptemberAndRun(backend, rq::DistrictSummary); }, repeats);
  f.expanded = secondsOf([&] { pickSeptemberAndRun(backend, rq::ExpandedMonthlyReport); }, repeats);

  // One class summary of a full class: preview closed with Esc, printed.
  std::string full;
  for (const auto& name : rq::findFiles("*.g*", ".")) {
    rq::ReadClass(name);
    int listed = 0;
    for (int s = 1; s <= rq::kRosterSlots; ++s) listed += rq::ClassRoster()[s].inUse();
    if (listed >= 48) {
      full = name;
      break;
    }
  }
  f.classSummary = secondsOf(
      [&] {
        backend.pushKeys({27, 'Y'});
        rq::ClassSummaryReport(full, "09", "BENCH - First grade");
      },
      repeats);

  auto classes = rq::findFiles("*.g*", ".");
  f.updateDays = secondsOf(
      [&] {
        for (const auto& c : classes) rq::UpdateClassDays(c, "09/14/26", "09/15/26", 'S');
      },
      1);
  f.peakKb = peakKb();
  return f;
}

// Start-up to the first menu drawn: the program runs until its first wait
// for a key.
double measureStartup(const std::string& dir) {
  struct FirstKey : rq::HeadlessBackend {
    Clock::time_point at;
    int readKey(const rq::Screen&) override {
      at = Clock::now();
      throw rq::KeysExhausted();
    }
  };
  if (::chdir(dir.c_str()) != 0) return -1;
  double best = 1e100;
  for (int i = 0; i < 5; ++i) {
    FirstKey backend;
    rq::setBackend(&backend);
    rq::setPrinterDevice(nullptr);
    auto t0 = Clock::now();
    try {
      rq::RunRollquill();
    } catch (const rq::KeysExhausted&) {
    }
    best = std::min(best, std::chrono::duration<double>(backend.at - t0).count());
  }
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  std::string root = argc > 1 ? argv[1] : "/tmp/rq-bench";
  std::filesystem::create_directories(root);
  std::vector<int> sizes = {100, 1000, 10000};
  if (const char* env = std::getenv("RQ_BENCH_SIZES")) {
    sizes.clear();
    for (const char* p = env; *p;) {
      sizes.push_back(std::atoi(p));
      while (*p && *p != ',') ++p;
      if (*p == ',') ++p;
    }
  }
  std::printf("Rollquill benchmark (best of several runs, warm cache)\n\n");
  std::printf("%7s %10s | %-25s | %-25s | %10s | %11s | %8s\n", "classes", "raw read",
              "district summary", "expanded report", "class sum.", "update days", "peak MB");
  std::printf("%7s %10s | %-25s | %-25s | %10s | %11s | %8s\n", "", "us/class", "us/class  x raw",
              "us/class  x raw", "ms", "us/class", "");
  std::vector<Figures> all;
  for (int n : sizes) {
    // Each size in its own process, so its peak memory is its own.
    int pipefd[2];
    if (::pipe(pipefd) != 0) return 1;
    pid_t pid = ::fork();
    if (pid == 0) {
      ::close(pipefd[0]);
      Figures f = measure(n, root);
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
      continue;
    }
    all.push_back(f);
    double per = 1e6 / n;
    std::printf("%7d %10.2f | %9.2f %6.2fx         | %9.2f %6.2fx         | %10.2f | %11.2f | %8.1f\n",
                n, f.raw * per, f.district * per, f.district / f.raw, f.expanded * per,
                f.expanded / f.raw, f.classSummary * 1e3, f.updateDays * per, f.peakKb / 1024.0);
  }
  if (all.size() >= 2) {
    const Figures& a = all.front();
    const Figures& b = all.back();
    std::printf("\ntime per class at %d against %d: district summary %.2fx, expanded report %.2fx, "
                "update days %.2fx\n",
                b.n, a.n, (b.district / b.n) / (a.district / a.n),
                (b.expanded / b.n) / (a.expanded / a.n), (b.updateDays / b.n) / (a.updateDays / a.n));
  }
  std::printf("\nCSV export (rq_export: students, attendance and monthly files)\n");
  for (int n : sizes) {
    rq::bench::ExportFigures e = rq::bench::measureExport(
        root + "/district-" + std::to_string(n), root + "/export-" + std::to_string(n));
    if (!e.ok)
      std::printf("%7d classes: (export failed)\n", n);
    else
      std::printf("%7d classes: %8.2f s %10.2f us/class %10.1f MB written\n", n, e.seconds,
                  e.seconds * 1e6 / n, e.megabytes);
  }
  std::string startDir = root + "/district-" + std::to_string(sizes.back());
  std::printf("start-up to the first menu drawn: %.2f ms\n", measureStartup(startDir) * 1e3);

  std::printf("\nterminal output (xterm-256color, UTF-8, on a pseudo-terminal)\n");
  std::string gridDir = root + "/grid";
  std::filesystem::create_directories(gridDir);
  rq::bench::TerminalFigures grid = rq::bench::measureGridStep(gridDir);
  if (grid.ok)
    std::printf("weekly grid: screen drawn %zu bytes, one cursor step %zu bytes\n",
                grid.fullPaintBytes, grid.gridStepBytes);
  else
    std::printf("weekly grid: not measured (%s)\n", grid.why.c_str());
  for (int n : sizes) {
    std::string why;
    size_t bytes = rq::bench::districtSummaryBytes(root + "/district-" + std::to_string(n), why);
    if (!why.empty())
      std::printf("district summary over %d classes: not measured (%s)\n", n, why.c_str());
    else
      std::printf("district summary over %d classes (%d progress boxes): %zu bytes\n", n, n,
                  bytes);
  }
  return 0;
}

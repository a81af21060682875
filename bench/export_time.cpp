#include "export_time.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

extern char** environ;

namespace rq::bench {

namespace {

// A program built beside the benchmark: build/rq_export or build/bench/X.
std::string Built(const std::filesystem::path& relativeToBuild) {
  const std::filesystem::path bench = std::filesystem::canonical("/proc/self/exe");
  return (bench.parent_path().parent_path() / relativeToBuild).string();
}

// One run of a program, its output thrown away: the seconds from before the
// spawn to its exit, or a negative number when it did not end with 0.
double TimedRun(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const auto t0 = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int started = ::posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (started != 0) return -1;
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid) return -1;
  const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? s : -1;
}

// A 64-bit FNV-1a digest of a file's bytes, and its size: the files are too
// large to hold two of at once.
struct Digest {
  uint64_t hash = 14695981039346656037ULL;
  uint64_t size = 0;
  bool operator==(const Digest&) const = default;
};

Digest DigestOf(const std::string& path) {
  Digest d;
  std::ifstream in(path, std::ios::binary);
  std::vector<char> buf(1 << 20);
  while (in.read(buf.data(), static_cast<std::streamsize>(buf.size())) || in.gcount() > 0) {
    const auto n = static_cast<size_t>(in.gcount());
    for (size_t i = 0; i < n; ++i) d.hash = (d.hash ^ static_cast<unsigned char>(buf[i])) * 1099511628211ULL;
    d.size += n;
  }
  return d;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  if (v.empty()) return 0;
  const size_t half = v.size() / 2;
  return v.size() % 2 ? v[half] : (v[half - 1] + v[half]) / 2;
}

}  // namespace

ExportFigures MeasureExport(const std::string& districtFolder, const std::string& outFolder,
                            int runs) {
  ExportFigures f;
  const std::string exporter = Built("rq_export");
  const std::string tight = Built("bench/export_time_tight");
  const std::string tightFile = outFolder + "-tight.csv";
  std::vector<double> exportTimes, tightTimes, ratios;
  std::error_code ec;
  Digest exported;
  auto runExport = [&](int run) {
    std::filesystem::remove_all(outFolder, ec);
    const double e = TimedRun({exporter, districtFolder, "--out", outFolder});
    if (e >= 0 && run == 0) {
      for (const char* name : {"students.csv", "attendance.csv", "monthly.csv", "student_year.csv"})
        f.megabytes +=
            static_cast<double>(std::filesystem::file_size(outFolder + "/" + name, ec)) / 1e6;
      exported = DigestOf(outFolder + "/attendance.csv");
    }
    std::filesystem::remove_all(outFolder, ec);
    return e;
  };
  auto runTight = [&](int run) {
    std::filesystem::remove(tightFile, ec);
    const double t = TimedRun({tight, districtFolder, tightFile});
    if (t >= 0 && run == 0) f.sameBytes = DigestOf(tightFile) == exported;
    std::filesystem::remove(tightFile, ec);
    return t;
  };
  for (int run = 0; run < runs; ++run) {
    // Each goes first in every other pair, so that neither always meets
    // the disk still busy with the other's file.
    double e = 0, t = 0;
    if (run % 2 == 0) {
      e = runExport(run);
      t = runTight(run);
    } else {
      t = runTight(run);
      e = runExport(run);
    }
    if (e < 0 || t < 0) return f;
    exportTimes.push_back(e);
    tightTimes.push_back(t);
    ratios.push_back(e / t);
  }
  f.ok = true;
  f.runs = runs;
  f.seconds = Median(exportTimes);
  f.tightSeconds = Median(tightTimes);
  f.ratio = Median(ratios);
  return f;
}

}  // namespace rq::bench

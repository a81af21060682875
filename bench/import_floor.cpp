/*
 * Times a plain rewrite of the class files found in a data folder. All their bytes are read into
 * memory before the clock starts, so reading the sources is not timed. Threads then claim classes
 * from a shared counter, and for each one write backups, journal share and files in that order.
 * One failed step anywhere turns the whole result into -1, but only after every thread has ended.
 */
#include "import_floor.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <thread>
#include <vector>

#include "data/class_file.h"
#include "peak_memory.h"

namespace rq::bench {

namespace {

std::string BytesOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool WritePlain(const std::string& path, const std::string& bytes) {
  std::FILE* out = std::fopen(path.c_str(), "wb");
  const bool written = out && std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
  // Closing comes first in the test so that the stream is closed even after a short write, and a
  // failure to write out its buffer counts too.
  return out && std::fclose(out) == 0 && written;
}

// Every file flushed before its name is put in place, as the import's
// saves do.
bool WriteFlushed(const std::string& path, const std::string& bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return false;
  // A short write is taken as a failure, not continued; the descriptor is closed either way.
  const bool written = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) &&
                       ::fsync(fd) == 0;
  return ::close(fd) == 0 && written;
}

bool FlushFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return false;
  const bool flushed = ::fsync(fd) == 0;
  return ::close(fd) == 0 && flushed;
}

// One class's files as the apply left them, in the order it writes them.
struct FloorClass {
  std::vector<std::string> names, bytes;
};

std::vector<FloorClass> ClassesOf(const std::string& data, bool withCalendars) {
  std::vector<FloorClass> classes;
  for (const auto& e : std::filesystem::directory_iterator(data)) {
    const std::string name = e.path().filename().string(), calendar = ClassCalendarName(name);
    // A name that ClassCalendarName gives back unchanged is passed over, as is a class whose
    // calendar is not in the folder.
    if (calendar == name || !std::filesystem::exists(data + "/" + calendar)) continue;
    FloorClass c;
    if (withCalendars) {
      c.names.push_back(calendar);
      c.bytes.push_back(BytesOf(data + "/" + calendar));
    }
    c.names.push_back(name);
    c.bytes.push_back(BytesOf(e.path().string()));
    classes.push_back(std::move(c));
  }
  return classes;
}

double TimeFloor(const std::string& data, const std::string& floor, const FloorKind& kind) {
  const std::vector<FloorClass> classes = ClassesOf(data, kind.withCalendars);
  std::error_code ec;
  std::filesystem::remove_all(floor, ec);
  std::filesystem::create_directories(floor + "/backups", ec);
  if (classes.empty()) return -1;
  if (kind.replaces)
    for (const FloorClass& c : classes)
      for (size_t f = 0; f < c.names.size(); ++f)
        if (!WritePlain(floor + "/" + c.names[f], c.bytes[f])) return -1;
  // The division drops the remainder: 1000 bytes over 300 classes gives 3 each, 900 in all. The
  // check for no classes above keeps it from dividing by zero.
  const std::string line(static_cast<size_t>(kind.journalBytes / classes.size()), 'j');
  const int journal = ::open((floor + "/journal.csv").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  if (journal < 0) return -1;
  // hardware_concurrency may return 0 when the count is unknown, hence at least one thread.
  const size_t threads = std::max<size_t>(1, std::min<size_t>(8, std::thread::hardware_concurrency()));
  std::atomic<size_t> next{0};
  std::atomic<bool> failed{false};
  std::mutex journalTurn;
  const auto t0 = std::chrono::steady_clock::now();
  auto worker = [&] {
    for (size_t i; (i = next.fetch_add(1)) < classes.size();) {
      const FloorClass& c = classes[i];
      bool ok = true;
      if (kind.replaces)
        for (size_t f = 0; f < c.names.size() && ok; ++f)
          ok = WriteFlushed(floor + "/backups/" + c.names[f], BytesOf(floor + "/" + c.names[f]));
      {
        // Held through the fsync as well, so the classes' journal flushes run one after another
        // while their file writes overlap.
        std::lock_guard<std::mutex> hold(journalTurn);
        ok = ok && ::write(journal, line.data(), line.size()) == static_cast<ssize_t>(line.size()) &&
             ::fsync(journal) == 0;
      }
      for (size_t f = 0; f < c.names.size() && ok; ++f) {
        const std::string path = floor + "/" + c.names[f];
        // The new bytes are flushed under the .new name before the rename, so the final name never
        // stands for a half-written file.
        ok = WriteFlushed(path + ".new", c.bytes[f]) && std::rename((path + ".new").c_str(), path.c_str()) == 0;
      }
      // The thread goes on to the next class.
      if (!ok) failed = true;
    }
  };
  std::vector<std::thread> pool;
  for (size_t t = 0; t < threads; ++t) pool.emplace_back(worker);
  for (std::thread& t : pool) t.join();
  // Still inside the timed span: the renames are sure to last only once their folder is flushed.
  const bool flushed = FlushFolder(floor + "/backups") && FlushFolder(floor);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  ::close(journal);
  std::filesystem::remove_all(floor, ec);
  return failed || !flushed ? -1 : seconds;
}

}  // namespace

double TimeImportFloor(const std::string& data, const std::string& floor, const FloorKind& kind) {
  double seconds = -1;
  long peakKb = 0;
  if (!InChild(seconds, peakKb, [&] { return TimeFloor(data, floor, kind); })) return -1;
  return seconds;
}

}  // namespace rq::bench

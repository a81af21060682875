/*
 * Does a mass update's file work with bare POSIX calls and times it. Threads draw classes from one
 * shared counter, and each takes its class through reading, backup copies, journal and renames in
 * a single chain of && calls, so the first step that reports false ends that class. One false
 * anywhere sets a shared flag that stops the other threads from starting more classes and turns
 * the result into -1.
 */
#include "update_floor.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include "data/class_file.h"

namespace rq::bench {

namespace {

bool ReadAll(const std::string& path, std::string& out) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  out.resize(1 << 16);
  size_t used = 0;
  for (ssize_t n; (n = ::read(fd, out.data() + used, out.size() - used)) > 0;) {
    used += static_cast<size_t>(n);
    // A full buffer would make the next read ask for 0 bytes and get 0, which looks like the end
    // of the file, so 65536 grows to 131072 and so on.
    if (used == out.size()) out.resize(out.size() * 2);
  }
  ::close(fd);
  out.resize(used);
  return true;
}

// True without a call when flush is off, so the callers' chains run on either way.
bool Flush(int fd, bool flush) { return !flush || ::fsync(fd) == 0; }

// Names live in the folder, so a file's own fsync need not put its new name on disk.
bool FlushFolder(const std::string& folder, bool flush) {
  if (!flush) return true;
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

// A new file made through a temporary one beside it and linked in under its
// name, as a backup copy is made.
bool WriteCopy(const std::string& folder, const std::string& name, const std::string& bytes,
               bool flush) {
  const std::string temporary = folder + "/.floor-" + name;
  int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool ok = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) &&
            Flush(fd, flush);
  ::close(fd);
  // Unlike rename, link fails when the name exists, so the folder must start empty and a class
  // listed twice fails the run.
  ok = ok && ::link(temporary.c_str(), (folder + "/" + name).c_str()) == 0;
  ::unlink(temporary.c_str());
  return ok;
}

// The new file written beside the old and on its way; renamed later.
bool WriteBeside(const std::string& folder, const std::string& name, const std::string& bytes,
                 bool flush) {
  const std::string temporary = folder + "/.floor-" + name;
  int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool ok = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) &&
            Flush(fd, flush);
  ::close(fd);
  return ok;
}

// Needs the temporary WriteBeside left under the same name.
bool PutInPlace(const std::string& folder, const std::string& name) {
  return ::rename((folder + "/.floor-" + name).c_str(), (folder + "/" + name).c_str()) == 0;
}

}  // namespace

double TimeFloorWrite(const FloorWrite& floor, size_t threads, bool flush) {
  const std::string backups = floor.folder + "/floor-backups";
  const std::string journal = floor.folder + "/floor-journal.csv";
  std::error_code ec;
  std::filesystem::remove_all(backups, ec);
  std::filesystem::remove(journal, ec);
  std::filesystem::create_directories(backups, ec);
  // What was written before is on disk first, so the flushes timed are the
  // floor's own.
  ::sync();
  const std::string lines(2 * floor.lineBytes, 'j');
  std::string bothLines = lines;
  // With lineBytes 80 the newlines fall at 79 and 159; with 0 the string is empty and has no byte
  // to set.
  if (floor.lineBytes > 0) bothLines[floor.lineBytes - 1] = bothLines.back() = '\n';
  // One descriptor serves every thread: O_APPEND and a single write for both lines keep a class's
  // pair together.
  int log = ::open(journal.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (log < 0) return -1;
  std::atomic<size_t> next{0};
  std::atomic<bool> failed{false};
  auto writer = [&] {
    std::string calendarBytes, classBytes, calendar;
    // The flag is tested before an index is taken; each index goes to one thread only.
    for (size_t k; !failed && (k = next++) < floor.classes.size();) {
      const std::string& file = floor.classes[k];
      ClassCalendarNameInto(file, calendar);
      const bool ok =
          ReadAll(floor.folder + "/" + calendar, calendarBytes) &&
          ReadAll(floor.folder + "/" + file, classBytes) &&
          WriteCopy(backups, calendar, calendarBytes, flush) &&
          WriteCopy(backups, file, classBytes, flush) && FlushFolder(backups, flush) &&
          ::write(log, bothLines.data(), bothLines.size()) == static_cast<ssize_t>(bothLines.size()) &&
          (!flush || ::fdatasync(log) == 0) &&
          WriteBeside(floor.folder, calendar, calendarBytes, flush) &&
          WriteBeside(floor.folder, file, classBytes, flush) &&
          PutInPlace(floor.folder, calendar) && PutInPlace(floor.folder, file);
      if (!ok) failed = true;
    }
  };
  // The clock covers starting the threads and the last folder flush, but not the clearing up.
  const auto t0 = std::chrono::steady_clock::now();
  std::vector<std::thread> pool;
  for (size_t t = 0; t < threads; ++t) pool.emplace_back(writer);
  for (std::thread& t : pool) t.join();
  const bool ok = !failed && FlushFolder(floor.folder, flush);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  ::close(log);
  std::filesystem::remove_all(backups, ec);
  std::filesystem::remove(journal, ec);
  return ok ? seconds : -1;
}

std::vector<size_t> FloorThreadCounts() { return {4, 8, 16, 32}; }

}  // namespace rq::bench

/*
 * Times nothing itself: it does the bare reading of class files that a caller can time as a floor.
 * WalkAndRead lists the current folder on one thread while readers claim names by index as they
 * appear; ListedRead shares out a list that is already complete. The bytes read are thrown away.
 */
#include "read_floor.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <thread>

#include "data/class_file.h"
#include "platform/threads/worker_thread.h"

namespace rq::bench {

namespace {

// The reports' mask "*.g*": a dot followed by a g, either case.
bool IsClassName(const char* name) {
  // Tests after every dot, not just the first or last: "a.b.G1" matches at its second dot.
  for (const char* p = std::strchr(name, '.'); p; p = std::strchr(p + 1, '.'))
    if (p[1] == 'g' || p[1] == 'G') return true;
  return false;
}

// A file that cannot be opened is passed over silently. buf must not be empty, or the first read
// would return 0 and end the loop.
void ReadToEnd(const char* path, std::vector<char>& buf) {
  int fd = ::open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  while (::read(fd, buf.data(), buf.size()) > 0) {
  }
  ::close(fd);
}

}  // namespace

void WalkAndRead(size_t readers, size_t classes) {
  // A name's place is written once by the walk before the count that
  // covers it is published, and only read after.
  std::vector<std::string> names(classes + 1);
  std::atomic<size_t> walked{0}, next{0};
  std::atomic<bool> over{false};
  std::thread walk([&] {
    DIR* dir = ::opendir(".");
    size_t n = 0;
    // names is never resized while readers hold references into it, so the walk stops when its
    // places are full.
    while (dir && n < names.size()) {
      const dirent* e = ::readdir(dir);
      if (!e) break;
      if (!IsClassName(e->d_name)) continue;
      names[n].assign(e->d_name);
      walked.store(++n, std::memory_order_release);
    }
    if (dir) ::closedir(dir);
    // Set even when the folder could not be opened; otherwise the waiting readers would never
    // return.
    over.store(true, std::memory_order_release);
  });
  auto reader = [&] {
    if (readers > 1) KeepOwnFileTable();
    std::vector<char> buf(1 << 16);
    std::string calendar;
    for (size_t k = next++;; k = next++) {
      while (k >= walked.load(std::memory_order_acquire)) {
        // walked is loaded again after over, because the last name may be published between the
        // two checks. With k at 4 and walked going from 4 to 5 just before over is set, leaving on
        // over alone would lose that name.
        if (over.load(std::memory_order_acquire) && k >= walked.load(std::memory_order_acquire))
          return;
        std::this_thread::yield();
      }
      ReadToEnd(names[k].c_str(), buf);
      ClassCalendarNameInto(names[k], calendar);
      ReadToEnd(calendar.c_str(), buf);
    }
  };
  std::vector<std::thread> threads;
  for (size_t t = 0; t < readers; ++t) threads.emplace_back(reader);
  for (std::thread& t : threads) t.join();
  walk.join();
}

std::vector<size_t> FloorReaderCounts() {
  const size_t cores = std::max<size_t>(1, std::thread::hardware_concurrency());
  std::vector<size_t> counts{1, 2, 4, 8, cores - 1, cores};
  // unique drops only neighbouring repeats, so the sort comes first. Eight cores give 1, 2, 4, 7,
  // 8; on one core the 0 from cores - 1 is removed.
  std::sort(counts.begin(), counts.end());
  counts.erase(std::unique(counts.begin(), counts.end()), counts.end());
  counts.erase(std::remove(counts.begin(), counts.end(), 0), counts.end());
  return counts;
}

void ListedRead(const std::vector<std::string>& files, size_t threads, bool ownTables) {
  std::atomic<size_t> next{0};
  auto reader = [&] {
    if (threads > 1 && ownTables) KeepOwnFileTable();
    std::vector<char> buf(1 << 16);
    for (size_t k; (k = next++) < files.size();) ReadToEnd(files[k].c_str(), buf);
  };
  // A single reader runs on the calling thread, so no thread start is counted.
  if (threads <= 1) return reader();
  std::vector<std::thread> readers;
  for (size_t t = 0; t < threads; ++t) readers.emplace_back(reader);
  for (std::thread& t : readers) t.join();
}

}  // namespace rq::bench

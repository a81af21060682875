#include "platform/threads/read_ahead.h"

#ifdef _WIN32
#include <io.h>

#include "platform/files/win32/file_handle.h"
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cerrno>

#include "platform/files/file_reading.h"
#include "platform/files/unique_fd.h"
#include "platform/threads/worker_thread.h"

namespace rq {

namespace {

// How often the caller wakes readers that wait for room: a wake-up for
// every item would cost more than the work it saves.
constexpr size_t kWakeEvery = 64;
// A caller that finds its item not done sleeps until this many are, so it
// is woken once for a run of items rather than for each: a wake-up costs
// more than the counting of a class.
constexpr size_t kWaitFor = 64;
constexpr size_t kFirstReaders = 2;
// How many times a thread that finds nothing to do yields before it sleeps.
constexpr size_t kSpinsBeforeSleep = 256;
// A bound for a machine of very many cores, where a report's folder could
// not keep them all busy.
constexpr size_t kMostReaders = 64;

}  // namespace

bool ReadDataFileQuietly(const std::string& path, std::string& out, size_t limit) {
#ifdef _WIN32
  UniqueFd fd = OpenForReadingShared(path);
  unsigned mode = 0;
  uint64_t bytes = 0;
  if (!fd.valid() || !DescribeOpenFile(fd.get(), mode, bytes) || !PassesExistenceTest(mode))
    return false;
  const size_t size = static_cast<size_t>(bytes);
#else
  UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (!fd.valid()) return false;
  struct stat st{};
  if (::fstat(fd.get(), &st) != 0 || !PassesExistenceTest(st.st_mode)) return false;
  const size_t size = static_cast<size_t>(st.st_size);
#endif
  // Room for the whole file and one byte more, never more than the limit.
  // A file that has given the size it had when opened is taken as read:
  // asking for its end as well would cost a call more for every file. One
  // that claims no size (as some file systems' files do) is read to its end.
  out.resize(size < limit ? size + 1 : limit);
  size_t used = 0;
  while (used == 0 || used != size) {
    if (used == out.size()) {
      if (used >= limit) break;
      out.resize(std::min(std::max<size_t>(out.size() * 2, 4096), limit));
    }
#ifdef _WIN32
    int n = ::_read(fd.get(), out.data() + used, static_cast<unsigned>(out.size() - used));
#else
    ssize_t n = ::read(fd.get(), out.data() + used, out.size() - used);
#endif
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) break;
    used += static_cast<size_t>(n);
  }
  out.resize(used);
  return true;
}

size_t ReadAhead::MostReaders() {
  // The caller's thread walks, adds and prints beside them: one core each.
  const size_t cores = std::thread::hardware_concurrency();
  return std::clamp<size_t>(cores > 0 ? cores - 1 : 0, 2, kMostReaders);
}

ReadAhead::ReadAhead(size_t items, Work work) : work_(std::move(work)), mostReaders_(MostReaders()) {
  known_ = items;
  finished_ = true;
  std::lock_guard<std::mutex> hold(lock_);
  for (size_t r = 0; r < kFirstReaders; ++r) addReader();
}

ReadAhead::ReadAhead(Work work) : work_(std::move(work)), mostReaders_(MostReaders()) {
  std::lock_guard<std::mutex> hold(lock_);
  for (size_t r = 0; r < kFirstReaders; ++r) addReader();
}

ReadAhead::~ReadAhead() {
  {
    std::lock_guard<std::mutex> hold(lock_);
    stop_ = true;
  }
  room_.notify_all();
  more_.notify_all();
  for (auto& t : readers_) t->join();
}

void ReadAhead::extend(size_t items) {
  // Items made known before these and not yet taken up: the readers are
  // behind the one who hands them out, so one more.
  const bool behind = toDo_ < known_;
  known_ = items;
  if (behind && readers_.size() < mostReaders_) {
    std::lock_guard<std::mutex> hold(lock_);
    addReader();
  }
  if (readersIdle_) {
    { std::lock_guard<std::mutex> hold(lock_); }
    more_.notify_all();
  }
}

void ReadAhead::finish() {
  {
    std::lock_guard<std::mutex> hold(lock_);
    finished_ = true;
  }
  more_.notify_all();
}

void ReadAhead::addReader() {
  if (readers_.size() >= mostReaders_ || (finished_ && readers_.size() >= known_)) return;
  const size_t reader = readers_.size();
  readers_.push_back(std::make_unique<SmallStackThread>([this, reader] { read(reader); }));
}

size_t ReadAhead::readers() const {
  std::lock_guard<std::mutex> hold(lock_);
  return readers_.size();
}

bool ReadAhead::batchDone() const {
  for (size_t k = waitFrom_, end = waitTo_; k < end; ++k)
    if (!done(k)) return false;
  return true;
}

bool ReadAhead::takeItems(size_t& from, size_t& to) {
  size_t spins = 0;
  for (;;) {
    size_t k = toDo_;
    if (stop_) return false;
    if (const size_t known = known_; k < known) {
      const size_t end = std::min(k + kTakeAtOnce, known);
      if (toDo_.compare_exchange_weak(k, end)) {
        from = k;
        to = end;
        return true;
      }
      continue;
    }
    // Every item known is taken: the last ones, or a wait for more. The
    // count is asked again after the end is seen, since both may have
    // changed meanwhile.
    if (finished_) {
      if (toDo_ >= known_) return false;
      continue;
    }
    // A short wait costs less spent yielding than asleep: on a busy machine
    // a thread woken waits for a core, and the walk hands over more soon.
    if (spins < kSpinsBeforeSleep) {
      ++spins;
      std::this_thread::yield();
      continue;
    }
    spins = 0;
    std::unique_lock<std::mutex> hold(lock_);
    ++readersIdle_;
    more_.wait(hold, [&] { return stop_ || finished_ || toDo_ < known_; });
    --readersIdle_;
  }
}

void ReadAhead::read(size_t reader) {
  LeaveSignalsToMainThread();
  KeepOwnFileTable();
  size_t from = 0, to = 0;
  size_t seenNext = 0;  // the caller's place as this reader last asked it
  while (takeItems(from, to)) {
    for (size_t k = from; k < to; ++k) {
      std::atomic<size_t>& filled = filled_[k % kDepth];
      // The place's last item may still be under way, if the caller passed
      // over it.
      const size_t before = k >= kDepth ? k - kDepth + 1 : 0;
      auto room = [&] { return stop_ || (k < next_ + kDepth && filled == before); };
      // The caller's place only grows: room by the place seen last is room.
      if (k >= seenNext + kDepth || filled != before) seenNext = next_;
      if (!(k < seenNext + kDepth && filled == before) && !room()) {
        std::unique_lock<std::mutex> hold(lock_);
        ++readersWaiting_;
        room_.wait(hold, room);
        --readersWaiting_;
      }
      if (stop_) return;
      work_(k, reader);
      filled = k + 1;
      // The caller sets what it waits for before it says it waits, and asks
      // under the lock before it sleeps: taking the lock here means it is
      // asleep or has not asked yet.
      if (callerWaits_ && k >= waitFrom_ && k < waitTo_ && batchDone()) {
        std::lock_guard<std::mutex> hold(lock_);
        ready_.notify_one();
      }
      // An item the caller passed over while it was done: the reader of the
      // place's next turn may wait for it.
      if (readersWaiting_ && next_ > k) wakeReaders();
    }
  }
}

void ReadAhead::wakeReaders() {
  { std::lock_guard<std::mutex> hold(lock_); }
  room_.notify_all();
}

void ReadAhead::await(size_t k) {
  const size_t at = next_;
  next_ = k;
  for (size_t spins = 0; spins < kSpinsBeforeSleep && !done(k); ++spins) std::this_thread::yield();
  if (!done(k)) {
    std::unique_lock<std::mutex> hold(lock_);
    // The readers are behind: one more, at most once every few items.
    if (k >= grewAt_ + kGrowEvery) {
      addReader();
      grewAt_ = k;
    }
    waitFrom_ = k;
    waitTo_ = std::min(k + kWaitFor, known_.load());
    // And the room the caller has made since it last woke them.
    if (readersWaiting_) room_.notify_all();
    callerWaits_ = true;
    ready_.wait(hold, [&] { return batchDone(); });
    callerWaits_ = false;
    return;
  }
  // Waking the readers for every item would cost more than the work it
  // saves; they have the rest of the window meanwhile.
  if (readersWaiting_ && (k % kWakeEvery == 0 || k > at + 1)) wakeReaders();
}

}  // namespace rq

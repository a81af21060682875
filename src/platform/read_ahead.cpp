#include "platform/read_ahead.h"

#ifdef _WIN32
#include <io.h>

#include "platform/win32/file_handle.h"
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cerrno>

#include "platform/file_reading.h"
#include "platform/unique_fd.h"
#include "platform/worker_thread.h"

namespace rq {

namespace {

ReadAhead* active = nullptr;

// How often the caller wakes readers that wait for room: a wake-up for
// every file would cost more than the reading it saves.
constexpr size_t kWakeEvery = 32;
constexpr size_t kFirstReaders = 2;
constexpr size_t kMostReaders = 8;
// More than any data file holds; a longer file is left to the caller.
constexpr size_t kMostRead = 1 << 16;

// Never blocks on a FIFO and never raises an error: any trouble leaves the
// file to the caller.
bool ReadQuietly(const std::string& path, std::string& out, bool& whole) {
#ifdef _WIN32
  UniqueFd fd = OpenForReadingShared(path);
  unsigned mode = 0;
  uint64_t bytes = 0;
  if (!fd.valid() || !DescribeOpenFile(fd.get(), mode, bytes) || !PassesExistenceTest(mode))
    return false;
  size_t size = static_cast<size_t>(bytes);
#else
  UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (!fd.valid()) return false;
  struct stat st{};
  if (::fstat(fd.get(), &st) != 0 || !PassesExistenceTest(st.st_mode)) return false;
  size_t size = static_cast<size_t>(st.st_size);
#endif
  out.resize(size < kMostRead ? size + 1 : kMostRead);
  size_t used = 0;
  whole = false;
  while (used < out.size()) {
#ifdef _WIN32
    int n = ::_read(fd.get(), out.data() + used, static_cast<unsigned>(out.size() - used));
#else
    ssize_t n = ::read(fd.get(), out.data() + used, out.size() - used);
#endif
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) {
      whole = true;
      break;
    }
    used += static_cast<size_t>(n);
  }
  out.resize(used);
  return true;
}

}  // namespace

size_t ReadAhead::MostReaders() {
  const size_t cores = std::thread::hardware_concurrency();
  return std::clamp<size_t>(cores, 2, kMostReaders);
}

ReadAhead::ReadAhead(size_t count, std::function<std::string(size_t k)> pathOf)
    : count_(count), pathOf_(std::move(pathOf)), mostReaders_(MostReaders()) {
  previous_ = active;
  active = this;
  std::lock_guard<std::mutex> hold(lock_);
  for (size_t r = 0; r < kFirstReaders; ++r) addReader();
}

ReadAhead::~ReadAhead() {
  {
    std::lock_guard<std::mutex> hold(lock_);
    stop_ = true;
  }
  room_.notify_all();
  for (std::thread& t : readers_) t.join();
  active = previous_;
}

void ReadAhead::addReader() {
  if (readers_.size() >= mostReaders_ || readers_.size() >= count_) return;
  readers_.emplace_back([this] { read(); });
}

size_t ReadAhead::readers() const {
  std::lock_guard<std::mutex> hold(lock_);
  return readers_.size();
}

void ReadAhead::read() {
  LeaveSignalsToMainThread();
  for (;;) {
    const size_t k = toRead_++;
    if (k >= count_) return;
    Slot& s = slots_[k % kDepth];
    // The slot's last file may still be on its way in, if the caller
    // passed over it.
    const size_t before = k >= kDepth ? k - kDepth + 1 : 0;
    auto room = [&] { return stop_ || (k < next_ + kDepth && s.filled == before); };
    if (!room()) {
      std::unique_lock<std::mutex> hold(lock_);
      ++readersWaiting_;
      room_.wait(hold, room);
      --readersWaiting_;
    }
    if (stop_) return;
    bool whole = false;
    // Straight into the slot's own buffer: the caller copies the bytes out,
    // so each buffer stays the size of the files its slot takes.
    s.ok = ReadQuietly(pathOf_(k), s.bytes, whole);
    s.whole = whole;
    s.filled = k + 1;
    // The caller asks under the lock whether its file has come before it
    // sleeps: taking the lock here means it is asleep or has not asked yet.
    if (callerWaits_) {
      std::lock_guard<std::mutex> hold(lock_);
      filled_.notify_one();
    }
    // A file the caller passed over while it was read: the reader of the
    // slot's next turn may wait for it.
    if (next_ > k && readersWaiting_) wakeReaders();
  }
}

void ReadAhead::wakeReaders() {
  { std::lock_guard<std::mutex> hold(lock_); }
  room_.notify_all();
}

bool ReadAhead::take(const std::string& path, std::string& out, size_t limit) {
  // Looked for only where the caller may ask: from its place to the end of
  // the window, where it is nearly always the first.
  const size_t at = next_;
  const size_t end = std::min(at + kDepth, count_);
  size_t i = at;
  while (i < end && pathOf_(i) != path) ++i;
  if (i == end) return false;
  Slot& s = slots_[i % kDepth];
  if (s.filled != i + 1) {
    std::unique_lock<std::mutex> hold(lock_);
    // The readers are behind: once they have had a window's start, and
    // at most once a window, one more.
    if (i >= grewAt_ + kDepth) {
      addReader();
      grewAt_ = i;
    }
    // And the room the caller has made since it last woke them.
    next_ = i;
    room_.notify_all();
    callerWaits_ = true;
    filled_.wait(hold, [&] { return s.filled == i + 1; });
    callerWaits_ = false;
  }
  const bool served = s.ok && (s.whole || s.bytes.size() >= limit);
  // Copied out, not handed over: a buffer made on a reader's thread and
  // freed on the caller's goes back to that thread's heap, and with eight
  // readers those heaps grew with the number of files. The slots keep
  // theirs for the whole run instead.
  if (served) out.assign(s.bytes, 0, std::min(limit, s.bytes.size()));
  s.bytes.clear();
  next_ = i + 1;
  // Waking the readers for every file would cost more than the reading it
  // saves; they have the rest of the window meanwhile.
  if (readersWaiting_ && ((i + 1) % kWakeEvery == 0 || i > at)) wakeReaders();
  return served;
}

ReadAhead* ActiveReadAhead() { return active; }

}  // namespace rq

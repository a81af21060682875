#include "platform/read_ahead.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/file_reading.h"
#include "platform/unique_fd.h"

namespace rq {

namespace {

ReadAhead* active = nullptr;

// How often the caller wakes readers that wait for room: a wake-up for
// every file would cost more than the reading it saves.
constexpr size_t kWakeEvery = 16;
constexpr int kReaders = 3;
// More than any data file holds; a longer file is left to the caller.
constexpr size_t kMostRead = 1 << 16;

// Never blocks on a FIFO and never raises an error: any trouble leaves the
// file to the caller.
bool ReadQuietly(const std::string& path, std::string& out, bool& whole) {
  UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (!fd.valid()) return false;
  struct stat st{};
  if (::fstat(fd.get(), &st) != 0 || !PassesExistenceTest(st.st_mode)) return false;
  size_t size = static_cast<size_t>(st.st_size);
  out.resize(size < kMostRead ? size + 1 : kMostRead);
  size_t used = 0;
  whole = false;
  while (used < out.size()) {
    ssize_t n = ::read(fd.get(), out.data() + used, out.size() - used);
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

ReadAhead::ReadAhead(std::vector<std::string> paths)
    : paths_(std::move(paths)) {
  previous_ = active;
  active = this;
  for (int r = 0; r < kReaders && static_cast<size_t>(r) < paths_.size(); ++r)
    readers_.emplace_back([this] { read(); });
}

ReadAhead::~ReadAhead() {
  stop_ = true;
  ++next_;  // wakes readers waiting for room
  next_.notify_all();
  for (Slot& s : slots_) {
    ++s.filled;  // and those waiting for a slot
    s.filled.notify_all();
  }
  for (std::thread& t : readers_) t.join();
  active = previous_;
}

void ReadAhead::read() {
  // Signals belong to the program's own thread, which restores the terminal.
  sigset_t all;
  sigfillset(&all);
  pthread_sigmask(SIG_BLOCK, &all, nullptr);
  for (;;) {
    size_t k = toRead_++;
    if (k >= paths_.size()) return;
    for (size_t at = next_; !stop_ && k >= at + kDepth; at = next_) next_.wait(at);
    // The slot's last file may still be on its way in, if the caller
    // passed over it.
    Slot& s = slots_[k % kDepth];
    size_t before = k >= kDepth ? k - kDepth + 1 : 0;
    for (size_t f = s.filled; !stop_ && f != before; f = s.filled) s.filled.wait(f);
    if (stop_) return;
    s.ok = ReadQuietly(paths_[k], s.bytes, s.whole);
    s.filled = k + 1;
    s.filled.notify_all();
  }
}

bool ReadAhead::take(const std::string& path, std::string& out, size_t limit) {
  // Looked for only where the caller may ask: from its place to the end of
  // the window, where it is nearly always the first.
  size_t at = next_;
  size_t end = std::min(at + kDepth, paths_.size());
  size_t i = at;
  while (i < end && paths_[i] != path) ++i;
  if (i == end) return false;
  Slot& s = slots_[i % kDepth];
  // The readers are mostly ahead; a short spin spares a sleep when not.
  for (int spin = 0; spin < 2000 && s.filled != i + 1; ++spin) std::this_thread::yield();
  for (size_t f = s.filled; f != i + 1; f = s.filled) s.filled.wait(f);
  bool served = s.ok && (s.whole || s.bytes.size() >= limit);
  if (served) {
    out = std::move(s.bytes);
    if (out.size() > limit) out.resize(limit);
  }
  s.bytes = std::string();
  next_ = i + 1;
  if ((i + 1) % kWakeEvery == 0 || i > at) next_.notify_all();
  return served;
}

ReadAhead* ActiveReadAhead() { return active; }

}  // namespace rq

#include "print/stall_limit.h"

#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>

#include "platform/console/console.h"
#include "ui/colours.h"
#include "ui/draw.h"

namespace rq {

namespace {

constexpr int kFirstPauseMs = 10, kLongestPauseMs = 250;
constexpr int64_t kNoticeAfterMs = 1000;

void SleepMs(int ms) {
  timespec t{ms / 1000, (ms % 1000) * 1000000L};
  while (::nanosleep(&t, &t) != 0 && errno == EINTR) {
  }
}

// A FIFO whose reader has gone raises SIGPIPE, which would end the program;
// held back here, the write fails with EPIPE instead and the signal is
// taken away before it is let through again.
class SigpipeHeld {
 public:
  SigpipeHeld() {
    sigemptyset(&pipe_);
    sigaddset(&pipe_, SIGPIPE);
    sigset_t pending;
    sigpending(&pending);
    wasPending_ = sigismember(&pending, SIGPIPE) == 1;
    pthread_sigmask(SIG_BLOCK, &pipe_, &old_);
  }
  ~SigpipeHeld() {
    if (!wasPending_) {
      timespec none{0, 0};
      while (sigtimedwait(&pipe_, nullptr, &none) == SIGPIPE) {
      }
    }
    pthread_sigmask(SIG_SETMASK, &old_, nullptr);
  }
  SigpipeHeld(const SigpipeHeld&) = delete;
  SigpipeHeld& operator=(const SigpipeHeld&) = delete;

 private:
  sigset_t pipe_{}, old_{};
  bool wasPending_ = false;
};

// Row 25 says the printer stalls; what stood there comes back after.
class StallNotice {
 public:
  ~StallNotice() { hide(); }
  void show() {
    if (shown_) return;
    under_ = TheScreen().save(Rect{1, 25, 80, 25});
    WriteCentred(25, kPrinterStallNotice, ErrorAttr());
    shown_ = true;
    FlushScreen();
  }
  void hide() {
    if (!shown_) return;
    TheScreen().restore(under_);
    shown_ = false;
    Present();
  }

 private:
  SavedRect under_;
  bool shown_ = false;
};

}  // namespace

int WriteToPrinter(int fd, std::string_view bytes, const StallLimit& limit) {
  SigpipeHeld held;
  StallNotice notice;
  size_t done = 0;
  int64_t stalledSince = -1;
  int pauseMs = kFirstPauseMs;
  bool saidRoom = false;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n > 0) {
      done += static_cast<size_t>(n);
      stalledSince = -1;
      pauseMs = kFirstPauseMs;
      notice.hide();
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return errno;
    // Nothing went through: wait, but not for ever.
    int64_t now = limit.clock();
    bool firstStall = stalledSince < 0;
    if (firstStall) stalledSince = now;
    if (now - stalledSince >= limit.limitMs) return ETIMEDOUT;
    if (firstStall) FlushScreen();  // what has been drawn is seen while the program waits
    if (now - stalledSince >= kNoticeAfterMs) notice.show();
    // A device that said it had room and still took nothing must not make
    // this a busy loop: the pause is slept in full.
    if (saidRoom) SleepMs(pauseMs);
    pollfd room{fd, POLLOUT, 0};
    int r = ::poll(&room, 1, pauseMs);
    if (r < 0 && errno != EINTR) return errno;
    if (r > 0 && (room.revents & (POLLERR | POLLNVAL))) return EIO;
    if (r > 0 && (room.revents & POLLHUP) && !(room.revents & POLLOUT)) return EPIPE;
    saidRoom = r > 0;
    pauseMs = std::min(pauseMs * 2, kLongestPauseMs);
  }
  return 0;
}

}  // namespace rq

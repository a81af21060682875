/*
 * Writes all n bytes, going on after short writes and signals, or returns false with errno set;
 * some bytes may then be written already. A full non-blocking descriptor is waited for.
 */
#include "platform/files/write_all.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace rq {

bool WriteAll(int fd, const void* data, size_t n, int stallMs) {
  const char* p = static_cast<const char*>(data);
  while (n > 0) {
    ssize_t w = ::write(fd, p, n);
    if (w > 0) {
      p += w;
      n -= static_cast<size_t>(w);
      continue;
    }
    if (w == 0) {
      errno = ENOSPC;
      return false;
    }
    if (errno == EINTR) continue;
    if (errno != EAGAIN && errno != EWOULDBLOCK) return false;
    pollfd room{fd, POLLOUT, 0};
    // stallMs limits each wait, not the whole write, and starts afresh after a signal.
    int r = ::poll(&room, 1, stallMs);
    if (r < 0 && errno != EINTR) return false;
    if (r == 0) {
      errno = ETIMEDOUT;
      return false;
    }
    if (r > 0 && (room.revents & (POLLERR | POLLHUP | POLLNVAL))) {
      errno = EIO;
      return false;
    }
  }
  return true;
}

}  // namespace rq

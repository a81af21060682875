/*
 * Tries an exclusive flock without blocking first, so that a wait can be announced before it
 * starts; the lock lasts while the returned descriptor stays open, so the caller must keep it.
 */
#include "bench_root.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace rq::bench {

int HoldBenchFolder(const std::string& root, bool wait) {
  const std::string path = root + "/.rq-bench-lock";
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return -1;
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return fd;
  if (errno == EWOULDBLOCK && wait) {
    std::printf("another benchmark is running in %s: waiting for it to end\n", root.c_str());
    std::fflush(stdout);
    if (::flock(fd, LOCK_EX) == 0) return fd;
  }
  ::close(fd);
  return -1;
}

}  // namespace rq::bench

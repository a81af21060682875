#include "platform/files/write_all.h"

#include <io.h>

#include <algorithm>
#include <cerrno>

namespace rq {

// Windows files and pipes block until written, so there is no stall to
// wait out here; stallMs is for the Linux printer devices.
bool WriteAll(int fd, const void* data, size_t n, int) {
  const char* p = static_cast<const char*>(data);
  while (n > 0) {
    const unsigned chunk = static_cast<unsigned>(std::min<size_t>(n, 1u << 30));
    int w = ::_write(fd, p, chunk);
    if (w > 0) {
      p += w;
      n -= static_cast<size_t>(w);
      continue;
    }
    if (w == 0) errno = ENOSPC;
    return false;
  }
  return true;
}

}  // namespace rq

/*
 * Closing drops the number held here too, so the destructor cannot close it twice.
 */
#include "platform/files/unique_fd.h"

#include <unistd.h>

#include <cerrno>

namespace rq {

void UniqueFd::reset(int fd) {
  if (fd_ >= 0 && fd_ != fd) ::close(fd_);
  fd_ = fd;
}

int UniqueFd::close() {
  int fd = release();
  if (fd < 0) return 0;
  return ::close(fd) == 0 ? 0 : errno;
}

}  // namespace rq

#include "print/stall_limit.h"

#include <cerrno>

#include "platform/files/write_all.h"

namespace rq {

// Windows print files block until written; the spooler takes whole jobs.
int WriteToPrinter(int fd, std::string_view bytes, const StallLimit&) {
  // EIO stands in when a failed write left errno at 0, since returning 0 would mean success.
  return WriteAll(fd, bytes) ? 0 : (errno ? errno : EIO);
}

}  // namespace rq

#include "print/stall_limit.h"

#include <cerrno>
#include <chrono>
#include <cstring>

#include "platform/files/write_all.h"

namespace rq {

int64_t SteadyMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Windows print files block until written; the spooler takes whole jobs.
int WriteToPrinter(int fd, std::string_view bytes, const StallLimit&) {
  return WriteAll(fd, bytes) ? 0 : (errno ? errno : EIO);
}

std::string PrinterFailure(const std::string& path, int error, const StallLimit& limit) {
  if (error == ETIMEDOUT)
    return path + ": took no data for " + std::to_string(limit.limitMs / 1000) + " seconds";
  return path + ": " + std::strerror(error);
}

}  // namespace rq

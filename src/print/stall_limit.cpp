// The printer's clock and its failure line, the same on every system; the
// write itself is each system's.
#include "print/stall_limit.h"

#include <cerrno>
#include <chrono>
#include <cstring>

namespace rq {

int64_t SteadyMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

std::string PrinterFailure(const std::string& path, int error, const StallLimit& limit) {
  if (error == ETIMEDOUT)
    return path + ": took no data for " + std::to_string(limit.limitMs / 1000) + " seconds";
  if (error == EPIPE) return path + ": nobody reads it any more";
  return path + ": " + std::strerror(error);
}

}  // namespace rq

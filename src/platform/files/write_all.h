// The one write loop: every byte or a reason.
#pragma once
#include <cstddef>
#include <string_view>

namespace rq {

// Writes all n bytes to fd, again after a signal and after a short write.
// Where a non-blocking descriptor takes nothing, waits for room up to
// stallMs each time (-1: no limit). Returns false with errno set: a write
// that takes nothing is ENOSPC, a wait that runs out ETIMEDOUT, a device
// that reports an error or hangs up EIO. Safe to call in a signal handler.
[[nodiscard]] bool WriteAll(int fd, const void* data, size_t n, int stallMs = -1);

[[nodiscard]] inline bool WriteAll(int fd, std::string_view bytes, int stallMs = -1) {
  return WriteAll(fd, bytes.data(), bytes.size(), stallMs);
}

}  // namespace rq

// Writing to a printer that may refuse bytes for a while: a device that is
// switched off or out of paper, a FIFO whose reader is slow or stuck.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace rq {

// Milliseconds on a steady clock.
int64_t SteadyMs();

struct StallLimit {
  // A write that takes no byte for this long has failed.
  int64_t limitMs = 30000;
  // The clock the stall is measured on; tests run it faster than real time.
  std::function<int64_t()> clock = SteadyMs;
};

// The row-25 line while a printer takes nothing.
inline constexpr const char* kPrinterStallNotice = " The printer is not taking any data - waiting ";

// Writes all bytes to a non-blocking descriptor. While it takes nothing the
// program waits on it with a growing pause (never spinning), says so on
// row 25 after a second, and gives up once nothing went through for the
// limit. Returns 0 or an errno value: ETIMEDOUT for a stall that ran out,
// EPIPE for a FIFO whose reader went away (which never ends the program).
[[nodiscard]] int WriteToPrinter(int fd, std::string_view bytes, const StallLimit& limit);

// "PATH: reason" for a failure, as the run-time error line shows it.
std::string PrinterFailure(const std::string& path, int error, const StallLimit& limit);

}  // namespace rq

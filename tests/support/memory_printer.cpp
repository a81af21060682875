/*
 * Stores printed bytes and hands out queued status bytes first in, first out; a refused write
 * leaves bytes unchanged.
 */
#include "support/memory_printer.h"

namespace rq {

bool MemoryPrinter::write(std::string_view b) {
  if (failWrites) return false;
  bytes += b;
  return true;
}

uint8_t MemoryPrinter::statusByte() {
  if (!statusQueue.empty()) {
    uint8_t s = static_cast<uint8_t>(statusQueue.front());
    statusQueue.erase(0, 1);
    return s;
  }
  return status;
}

}  // namespace rq

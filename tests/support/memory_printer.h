// The printer of tests: captures bytes in memory with a settable status.
#pragma once
#include <cstdint>
#include <string>

#include "print/printer_device.h"

namespace rq {

class MemoryPrinter : public PrinterDevice {
 public:
  bool write(std::string_view bytes) override;
  uint8_t statusByte() override;
  void reset() override { ++resets; }
  std::string shownName() const override { return shown; }
  bool endJob() override {
    ++jobs;
    return true;
  }

  std::string bytes;
  uint8_t status = 0x90;
  // Status bytes returned one by one before falling back to status (a busy
  // printer that becomes ready, say).
  std::string statusQueue;
  bool failWrites = false;
  std::string shown;  // the name under its messages
  int resets = 0;
  int jobs = 0;
};

}  // namespace rq

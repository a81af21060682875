// A Linux printer device (/dev/lp0, /dev/usb/lp0): status and reset
// through the driver's ioctls.
#pragma once
#include <string>

#include "print/printer_device.h"

namespace rq {

class DevicePrinter : public PrinterDevice {
 public:
  // A write that makes no progress for stallMs counts as failed, so a
  // printer switched off mid-job cannot hang the program for good.
  explicit DevicePrinter(std::string path, int stallMs = 30000)
      : path_(std::move(path)), stallMs_(stallMs) {}
  ~DevicePrinter() override;
  bool write(const std::string& bytes) override;
  uint8_t statusByte() override;
  void reset() override;

 private:
  bool open();
  std::string path_;
  int stallMs_;
  int fd_ = -1;
};

}  // namespace rq

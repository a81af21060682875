// A Linux printer device (/dev/lp0, /dev/usb/lp0): status and reset
// through the driver's ioctls.
#pragma once
#include <string>

#include "platform/files/unique_fd.h"
#include "print/printer_device.h"
#include "print/stall_limit.h"

namespace rq {

class DevicePrinter : public PrinterDevice {
 public:
  // A printer switched off mid-job cannot hang the program for good: a
  // write that makes no progress for the stall limit has failed.
  explicit DevicePrinter(std::string path, StallLimit limit = {})
      : path_(std::move(path)), limit_(std::move(limit)) {}
  bool write(std::string_view bytes) override;
  uint8_t statusByte() override;
  void reset() override;
  std::string failure() const override { return failure_; }
  const std::string& path() const { return path_; }

 private:
  bool open();
  std::string path_;
  StallLimit limit_;
  UniqueFd fd_;
  std::string failure_;
};

}  // namespace rq

// Bytes appended to a file.
#pragma once
#include <string>

#include "print/printer_device.h"

namespace rq {

// Always ready. A printout is gathered and written when it ends (or when
// much has gathered), not line by line.
class FilePrinter : public PrinterDevice {
 public:
  explicit FilePrinter(std::string path) : path_(std::move(path)) {}
  ~FilePrinter() override;
  bool write(const std::string& bytes) override;
  bool endJob() override { return flush(); }
  uint8_t statusByte() override { return 0x90; }
  void reset() override {}
  const std::string& path() const { return path_; }

 private:
  bool flush();
  std::string path_;
  std::string pending_;
  int fd_ = -1;
};

}  // namespace rq

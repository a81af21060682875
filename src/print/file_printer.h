// Bytes appended to a file: LPT1.PRN or the file RQ_PRINTER names.
#pragma once
#include <string>

#include "platform/files/file_stamp.h"
#include "platform/files/unique_fd.h"
#include "print/printer_device.h"
#include "print/stall_limit.h"

namespace rq {

// The file is opened for each printout and closed after it, so a print
// file moved or removed between printouts is made anew at its path. A
// printout is gathered and written when it ends (or when much has
// gathered), not line by line. A FIFO or another file that is not a regular
// one is opened without blocking: nobody reading it is a printer off line,
// and a reader that stops reading falls under the stall limit.
class FilePrinter : public PrinterDevice {
 public:
  explicit FilePrinter(std::string path, StallLimit limit = {})
      : path_(std::move(path)), limit_(std::move(limit)) {}
  ~FilePrinter() override;
  bool write(std::string_view bytes) override;
  bool writeLine(std::string_view text) override;
  bool endJob() override;
  // Ready when the file can be opened for appending or, where it does not
  // exist yet, made in its folder; a missing folder is off line, anything
  // else that stops the write a printer error.
  uint8_t statusByte() override;
  void reset() override {}
  std::string failure() const override { return failure_; }
  std::string shownName() const override;
  const std::string& path() const { return path_; }

 private:
  bool flush();
  // Returns 0 or the errno of what stopped the write.
  int writePending();
  int openTarget(bool create);
  bool stillAtPath() const;
  std::string path_;
  StallLimit limit_;
  std::string pending_;
  UniqueFd fd_;
  FileStamp opened_;  // the file fd_ holds
  std::string failure_;
};

}  // namespace rq

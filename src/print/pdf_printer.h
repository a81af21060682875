// One PDF file per printout in a folder.
#pragma once
#include <string>

#include "print/job_printer.h"

namespace rq {

class PdfPrinter : public JobPrinter {
 public:
  explicit PdfPrinter(std::string folder) : folder_(std::move(folder)) {}
  // Off line while the folder is missing, a printer error while it cannot
  // be written.
  uint8_t statusByte() override;
  void reset() override {}
  std::string failure() const override { return failure_; }
  const std::string& folder() const { return folder_; }

 protected:
  bool send(const std::string& pdf, const std::string& name) override;

 private:
  std::string folder_;
  std::string failure_;
};

}  // namespace rq

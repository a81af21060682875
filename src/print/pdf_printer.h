// One PDF file per printout in a folder.
#pragma once
#include <string>

#include "print/job_printer.h"

namespace rq {

class PdfPrinter : public JobPrinter {
 public:
  explicit PdfPrinter(std::string folder) : folder_(std::move(folder)) {}
  uint8_t statusByte() override;
  void reset() override {}

 protected:
  bool send(const std::string& bytes, const std::string& name) override;

 private:
  std::string folder_;
};

}  // namespace rq

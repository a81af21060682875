// A CUPS queue ("" for the default destination); each printout is sent as
// the PDF of PdfPrinter, so the queue does not re-paginate the text.
#pragma once
#include <string>

#include "print/job_printer.h"

namespace rq {

class CupsPrinter : public JobPrinter {
 public:
  explicit CupsPrinter(std::string queue) : queue_(std::move(queue)) {}
  uint8_t statusByte() override;
  void reset() override {}
  bool jobPending() override;
  const std::string& queue() const { return queue_; }

 protected:
  bool send(const std::string& bytes, const std::string& name) override;

 private:
  std::string destination();
  std::string queue_;
  int lastJob_ = 0;
};

}  // namespace rq

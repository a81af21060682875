// A CUPS queue ("" for the default destination); each printout is sent as
// the PDF of PdfPrinter, so the queue does not re-paginate the text.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "print/job_printer.h"
#include "print/stall_limit.h"

namespace rq {

class CupsPrinter : public JobPrinter {
 public:
  // Every request to the scheduler has this long to be answered: a
  // scheduler that stops answering is a printer off line, not a program
  // that hangs.
  static constexpr int kRequestTimeoutMs = 5000;
  // The wait for a job to leave the queue asks no more often than this.
  static constexpr int64_t kAskEveryMs = 1000;

  explicit CupsPrinter(std::string queue, std::function<int64_t()> clock = SteadyMs);
  ~CupsPrinter() override;
  uint8_t statusByte() override;
  void reset() override {}
  bool jobPending() override;
  std::string failure() const override { return failure_; }
  const std::string& queue() const { return queue_; }

 protected:
  bool send(const std::string& pdf, const std::string& name) override;

 private:
  struct Connection;  // one connection to the scheduler, kept between requests
  Connection* connection();
  void dropConnection();
  std::string destination();
  uint8_t queueStatus();
  // 1 while the last job sent is in the queue, 0 once it has left, -1 when
  // the scheduler did not answer.
  int jobQueued();
  std::string queue_;
  std::function<int64_t()> clock_;
  std::unique_ptr<Connection> connection_;
  int lastJob_ = 0;
  int64_t lastAskMs_ = 0;
  uint8_t lastStatus_ = kStatusReady;
  bool noAnswer_ = false;  // the last ask had no answer (or no such queue)
  std::string failure_;
};

}  // namespace rq

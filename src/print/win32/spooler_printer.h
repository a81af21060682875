// A Windows printer through the print spooler: each printout one job named
// after its report, its 80 columns in a fixed-pitch font that fills the
// page's width, a new page at every form feed, the code page 437 letters
// and lines as the same glyphs. With an output file set, the printer (the
// system's PDF printer) writes each printout into a file of that folder.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "print/job_printer.h"
#include "print/stall_limit.h"

namespace rq {

// The printer Windows prints PDF files with.
inline constexpr const char* kSystemPdfPrinter = "Microsoft Print to PDF";

struct SpoolerTarget {
  std::string printer;       // "" for the default printer
  std::string outputFolder;  // "" to print on paper
};

class SpoolerPrinter : public JobPrinter {
 public:
  // The wait for a job to leave the queue asks no more often than this.
  static constexpr int64_t kAskEveryMs = 1000;

  explicit SpoolerPrinter(SpoolerTarget target, std::function<int64_t()> clock = SteadyMs);
  uint8_t statusByte() override;
  void reset() override {}
  bool jobPending() override { return lastJob_ > 0; }
  std::string failure() const override { return failure_; }

 protected:
  bool send(const std::string& bytes, const std::string& name) override;

 private:
  std::string printerName() const;  // "" when there is no such printer
  std::string where() const;
  uint8_t printerStatus(const std::string& name);
  // 1 while the last job sent is in the queue, 0 once it has left, -1 when
  // the printer cannot be asked.
  int jobQueued(const std::string& name);
  SpoolerTarget target_;
  std::function<int64_t()> clock_;
  unsigned long lastJob_ = 0;
  int64_t lastAskMs_ = 0;
  uint8_t lastStatus_ = kStatusReady;
  std::string failure_;
};

}  // namespace rq

// A Windows printer through the print spooler: each printout one job named
// after its report, its 80 columns in a fixed-pitch font that fills the
// page's width, a new page at every form feed, the code page 437 letters
// and lines as the same glyphs. Pages go to the spooler as their form
// feeds come. With an output folder set, the printer (the system's PDF
// printer) writes each printout into a file of that folder.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "print/printer_device.h"
#include "print/printout_pages.h"
#include "print/stall_limit.h"

namespace rq {

// The printer Windows prints PDF files with.
inline constexpr const char* kSystemPdfPrinter = "Microsoft Print to PDF";

struct SpoolerTarget {
  std::string printer;       // "" for the default printer
  std::string outputFolder;  // "" to print on paper
};

class SpoolerPrinter : public PrinterDevice {
 public:
  // The wait for a job to leave the queue asks no more often than this.
  static constexpr int64_t kAskEveryMs = 1000;

  explicit SpoolerPrinter(SpoolerTarget target, std::function<int64_t()> clock = SteadyMs);
  ~SpoolerPrinter() override;
  SpoolerPrinter(const SpoolerPrinter&) = delete;
  SpoolerPrinter& operator=(const SpoolerPrinter&) = delete;

  bool write(std::string_view bytes) override;
  uint8_t statusByte() override;
  void reset() override {}
  void beginJob(const std::string& name) override { name_ = name; }
  bool endJob() override;
  bool jobPending() override { return lastJob_ > 0; }
  std::string failure() const override { return failure_; }
  // The printer named, or the default printer's name; a PDF printer's
  // output folder after it.
  std::string shownName() const override;
  const SpoolerTarget& target() const { return target_; }

 private:
  std::string printerName() const;  // "" when there is no such printer
  std::string where() const;
  uint8_t printerStatus(const std::string& name);
  // 1 while the last job sent is in the queue, 0 once it has left, -1 when
  // the printer cannot be asked.
  int jobQueued(const std::string& name);
  // The job begins with its first page; false (and failure_ set) when the
  // spooler does not take it.
  bool startJob(const std::string& title);
  bool drawPages(const std::vector<PrintoutPages::Page>& pages);
  // Gives the spooler's job up, what was drawn of it included.
  void abandonJob();
  SpoolerTarget target_;
  std::function<int64_t()> clock_;
  PrintoutPages pages_;
  std::string name_;
  void* dc_ = nullptr;  // the job's device context while it is drawn
  int jobId_ = 0;
  bool jobFailed_ = false;  // the job broke off; the rest of it is dropped
  unsigned long lastJob_ = 0;
  int64_t lastAskMs_ = 0;
  uint8_t lastStatus_ = kStatusReady;
  std::string failure_;
};

}  // namespace rq

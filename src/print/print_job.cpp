#include "print/print_job.h"

#include "platform/console/console.h"
#include "platform/program/run_time_error.h"
#include "print/printer.h"
#include "print/printer_device.h"
#include "ui/draw.h"

namespace rq {

namespace {
// The run-time error of a failed printer write, naming where the bytes
// went and why when the device can tell.
[[noreturn]] void PrinterFailed(const std::string& operation) {
  std::string where = CurrentPrinterDevice().failure();
  RunTimeError(dos_error::WriteError, where.empty() ? operation : operation + " " + where);
}
}  // namespace

PrintJob::PrintJob(std::string name) : name_(std::move(name)) {}

PrintJob::~PrintJob() {
  if (finished_) return;
  try {
    FlushScreen();
    CurrentPrinterDevice().endJob();
  } catch (...) {
    // Nothing may leave a destructor; the job was not asked to finish.
  }
}

bool PrintJob::ready(int column) {
  if (PrinterReady()) return true;
  ClearScreen();
  ShowPrinterState(PrinterStatus(), column);
  return false;
}

PrinterDevice& PrintJob::device() {
  if (!device_) {
    device_ = &CurrentPrinterDevice();
    device_->beginJob(name_);
  }
  return *device_;
}

void PrintJob::raw(std::string_view bytes) {
  if (!device().write(bytes)) PrinterFailed("writing to the printer");
}

void PrintJob::line(std::string_view text) {
  if (!device().writeLine(text)) PrinterFailed("writing to the printer");
}
void PrintJob::formFeed() { raw("\f\r\n"); }
void PrintJob::titleLine() { line(TitleLine()); }

void PrintJob::finish(AfterPrinting after) {
  if (finished_) return;
  finished_ = true;
  // Sending a whole job can take a while (a file, a PDF, a print queue).
  FlushScreen();
  if (!CurrentPrinterDevice().endJob()) PrinterFailed("sending the printout to the printer");
  // The job has gone out first, so a queue can be watched until it has left.
  if (after == AfterPrinting::WaitWhileBusy) WaitWhilePrinterBusy();
}

}  // namespace rq

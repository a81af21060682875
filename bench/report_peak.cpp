// rq_report_peak DIR PRINTFILE: both district reports over the classes of
// DIR, printed to PRINTFILE, in a process that holds nothing else, and the
// process's peak resident memory in kB on stdout. rq_bench starts it afresh
// for each district, so the figure is the reports' own and none of the
// benchmark's lists, sums or earlier districts weigh in.
#include <unistd.h>

#include <cstdio>
#include <memory>

#include "peak_memory.h"
#include "platform/console/console.h"
#include "support/headless.h"
#include "print/file_printer.h"
#include "print/printer_device.h"
#include "reports/report_date.h"
#include "reports/report_procedures.h"

int main(int argc, char** argv) {
  if (argc != 3 || ::chdir(argv[1]) != 0) {
    std::fprintf(stderr, "usage: rq_report_peak DIR PRINTFILE\n");
    return 2;
  }
  rq::HeadlessBackend backend;
  rq::SetDevices(backend);
  rq::SetPrinterDevice(std::make_unique<rq::FilePrinter>(argv[2]));
  // Each report asks for its month: September.
  backend.pushKeys({'S', 13});
  rq::DistrictSummary();
  backend.pushKeys({'S', 13});
  rq::ExpandedMonthlyReport(rq::SystemToday());
  rq::SetPrinterDevice(nullptr);
  rq::SetDevices(nullptr, nullptr, nullptr);
  std::printf("%ld\n", rq::bench::PeakResidentKb());
  return 0;
}

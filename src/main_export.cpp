/*
 * Runs the export from the command line: arguments become options, help ends the run early, and
 * otherwise RunExport gets today's date, the two output streams and a clock.
 */
#include <chrono>
#include <ctime>
#include <iostream>
#include <string>
#include <vector>

#include "calendar/dates.h"
#include "export/export_options.h"
#include "export/export_run.h"
#include "platform/program/printable_text.h"
#include "platform/program/console_text.h"
#include "platform/program/local_time.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  rq::ExportOptions options;
  std::string error;
  if (!rq::ParseExportArguments(args, options, error)) {
    rq::StderrText() << "rq_export: " << rq::PrintableText(error) << "\n" << "Try rq_export --help.\n";
    rq::HoldClosingMessage();
    return rq::kExportFailed;
  }
  if (options.help) {
    rq::StdoutText() << rq::kExportUsage;
    rq::HoldClosingMessage();
    return rq::kExportDone;
  }
  // The year to date ends with today's date on this machine.
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  rq::LocalTimeOf(now, local);
  // The tm fields count years from 1900 and months from 0, so a tm_year of 125 with a tm_mon of 0
  // is January 2025.
  options.today = rq::DayNumberOfDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
  rq::ExportIo io{rq::StdoutText(), rq::StderrText(), [] {
                    using namespace std::chrono;
                    // Seconds from an arbitrary start: setting the system time does not move this
                    // clock, so the difference of two readings is a true elapsed time.
                    return duration<double>(steady_clock::now().time_since_epoch()).count();
                  }};
  const int code = rq::RunExport(options, io);
  rq::StdoutText().flush();
  rq::HoldClosingMessage();
  return code;
}

/*
 * Runs the import from the command line: bad arguments end with kImportFailed, help with
 * kImportDone, and anything else with the code RunImport returns.
 */
#include <iostream>
#include <string>
#include <vector>

#include "import/import_options.h"
#include "import/import_run.h"
#include "platform/program/console_text.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  rq::ImportOptions options;
  std::string error;
  if (!rq::ParseImportArguments(args, options, error)) {
    rq::StderrText() << "rq_import: " << error << "\n" << "Try rq_import --help.\n";
    rq::HoldClosingMessage();
    return rq::kImportFailed;
  }
  if (options.help) {
    rq::StdoutText() << rq::kImportUsage;
    rq::HoldClosingMessage();
    return rq::kImportDone;
  }
  rq::ImportIo io{rq::StdoutText(), rq::StderrText()};
  const int code = rq::RunImport(options, io);
  // Buffered output goes out first, so the results are not held back while the closing message
  // waits.
  rq::StdoutText().flush();
  rq::HoldClosingMessage();
  return code;
}

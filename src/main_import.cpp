/*
 * Parses the command line, then reports an error, prints the usage or hands the options to
 * RunImport, whose result becomes the exit status.
 */
#include <iostream>
#include <string>
#include <vector>

#include "import/import_options.h"
#include "import/import_run.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  rq::ImportOptions options;
  std::string error;
  if (!rq::ParseImportArguments(args, options, error)) {
    std::cerr << "rq_import: " << error << "\n" << "Try rq_import --help.\n";
    return rq::kImportFailed;
  }
  if (options.help) {
    std::cout << rq::kImportUsage;
    return rq::kImportDone;
  }
  rq::ImportIo io{std::cout, std::cerr};
  return rq::RunImport(options, io);
}

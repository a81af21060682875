#include <chrono>
#include <iostream>
#include <string>
#include <vector>

#include "export/export_options.h"
#include "export/export_run.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  rq::ExportOptions options;
  std::string error;
  if (!rq::ParseExportArguments(args, options, error)) {
    std::cerr << "rq_export: " << error << "\n" << "Try rq_export --help.\n";
    return rq::kExportFailed;
  }
  if (options.help) {
    std::cout << rq::kExportUsage;
    return rq::kExportDone;
  }
  rq::ExportIo io{std::cout, std::cerr, [] {
                    using namespace std::chrono;
                    return duration<double>(steady_clock::now().time_since_epoch()).count();
                  }};
  return rq::RunExport(options, io);
}

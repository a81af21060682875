#include "export_time.h"

#include <chrono>
#include <filesystem>
#include <sstream>

#include "export/export_run.h"

namespace rq::bench {

ExportFigures MeasureExport(const std::string& districtFolder, const std::string& outFolder) {
  ExportFigures f;
  ExportOptions options;
  options.dataFolder = districtFolder;
  options.outFolder = outFolder;
  std::ostringstream out, err;
  ExportIo io{out, err, nullptr};
  auto t0 = std::chrono::steady_clock::now();
  int code = RunExport(options, io);
  f.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  f.ok = code == kExportDone;
  std::error_code ec;
  for (const char* name : {"students.csv", "attendance.csv", "monthly.csv"})
    f.megabytes += static_cast<double>(std::filesystem::file_size(outFolder + "/" + name, ec)) / 1e6;
  std::filesystem::remove_all(outFolder, ec);
  return f;
}

}  // namespace rq::bench

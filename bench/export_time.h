// The CSV export's time over a synthetic district, for the benchmark.
#pragma once
#include <string>

namespace rq::bench {

struct ExportFigures {
  bool ok = false;
  double seconds = 0;
  double megabytes = 0;  // of the three files written
};

// Exports the district folder into outFolder (removed again afterwards,
// the attendance file of a large district being gigabytes).
ExportFigures MeasureExport(const std::string& districtFolder, const std::string& outFolder);

}  // namespace rq::bench

// The CSV export's time over a synthetic district, for the benchmark.
#pragma once
#include <string>

namespace rq::bench {

struct ExportFigures {
  bool ok = false;
  double seconds = 0;
  double megabytes = 0;  // of the three files written
  // A tight formatter of the same attendance rows: the same loads, the rows
  // copied from pieces made once into one buffer, written and flushed as
  // the export's file is.
  double tightSeconds = 0;
  bool sameRows = false;  // its file is the export's attendance.csv, byte for byte in size
};

// Exports the district folder into outFolder (removed again afterwards,
// the attendance file of a large district being gigabytes).
ExportFigures MeasureExport(const std::string& districtFolder, const std::string& outFolder);

}  // namespace rq::bench

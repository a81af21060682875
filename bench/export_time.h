// The CSV export's time over a synthetic district, for the benchmark.
#pragma once
#include <string>

namespace rq::bench {

struct ExportFigures {
  bool ok = false;
  int runs = 0;           // pairs of runs, one of each program in turn
  double seconds = 0;     // rq_export's median, exec to exit
  double megabytes = 0;   // of the CSV files written
  // The tight formatter of the same attendance rows (export_time_tight),
  // also a process of its own, exec to exit: its median.
  double tightSeconds = 0;
  double ratio = 0;       // the median of each pair's rq_export / formatter
  // The formatter's file is the export's attendance.csv, byte for byte.
  bool sameBytes = false;
};

// Runs build/rq_export over the district folder into outFolder and the
// formatter beside it, in turn, each into fresh files (removed again
// afterwards, the attendance file of a large district being gigabytes).
ExportFigures MeasureExport(const std::string& districtFolder, const std::string& outFolder,
                            int runs);

}  // namespace rq::bench

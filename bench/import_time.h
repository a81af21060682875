// The roster import's time at district scale, and the SQLite export's time
// and size beside the CSV files', for the benchmark.
#pragma once
#include <string>

namespace rq::bench {

struct ImportFigures {
  bool ok = false;
  std::string why;
  double previewSeconds = 0;  // a district's first day: every class new
  double applySeconds = 0;    // writing them all, backups and journal too
  double againSeconds = 0;    // the same roster once more: nothing to do
  double rosterMegabytes = 0;
};

// A roster of classes x 30 students into an empty data folder under root,
// its classes made from one master calendar; the folder is removed after.
ImportFigures MeasureImport(const std::string& root, int classes);

// A roster of lines lines all naming one new class: the class takes its 50
// students and refuses the rest, each with its line. Linear in the lines.
ImportFigures MeasureOneClassImport(const std::string& root, int lines);

struct SqliteFigures {
  bool ok = false;
  double seconds = 0;
  double megabytes = 0;
};

// rq_export --sqlite of the district (its CSV files too), the database
// alone counted; everything written is removed after.
SqliteFigures MeasureSqliteExport(const std::string& districtFolder, const std::string& outFolder);
// The CSV export alone, run once in this process (megabytes left 0).
SqliteFigures MeasureCsvExportOnce(const std::string& districtFolder, const std::string& outFolder);

}  // namespace rq::bench

// The imports' times and peak memory at district scale (rq_import run as
// the process a user runs, each run's peak its own), and the SQLite
// export's time and size beside the CSV files', for the benchmark.
#pragma once
#include <string>

namespace rq::bench {

// One run of rq_import: its time from fork to exit and its peak resident
// memory as the kernel counted it for the process.
struct ImportRun {
  double seconds = 0;
  double peakMegabytes = 0;
};

struct ImportFigures {
  bool ok = false;
  std::string why;
  ImportRun preview;  // a roster: a district's first day, every class new
  ImportRun apply;    // writing them all, backups and journal too
  ImportRun again;    // the same file once more: nothing to do
  double fileMegabytes = 0;
  // The apply against the same class files (a roster's new classes with
  // their calendars), backups and journal bytes written by plain calls with
  // the same flushes, by as many threads as the import runs (0 when not
  // measured).
  double floorSeconds = 0;
};

// program: rq_import. A roster of classes x 30 students into an empty data
// folder under root, its classes made from one master calendar; the
// folder is removed after.
ImportFigures MeasureImport(const std::string& program, const std::string& root, int classes);

// A roster of lines lines all naming one new class: the class takes its 50
// students and refuses the rest, each with its line. Linear in the lines.
ImportFigures MeasureOneClassImport(const std::string& program, const std::string& root, int lines);

// rq_import --attendance of September's day codes for every student of a
// district of classes classes (a copy laid under root), one code in seven
// of the normal days an absence: preview, apply, preview again.
ImportFigures MeasureMonthImport(const std::string& program, const std::string& root, int classes);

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

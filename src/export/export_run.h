// One run of rq_export: reads every class of the data folder and writes
// students.csv, attendance.csv and monthly.csv into the output folder.
#pragma once
#include <functional>
#include <ostream>

#include "export/export_options.h"

namespace rq {

// Exit status: 0 all written; 1 stopped (the reason is on err; a file not
// written whole keeps its old bytes); 2 written, but some class files were
// skipped or had no calendar.
constexpr int kExportDone = 0;
constexpr int kExportFailed = 1;
constexpr int kExportIncomplete = 2;

struct ExportIo {
  std::ostream& out;  // the closing summary
  std::ostream& err;  // problems and progress
  // Seconds from any fixed point; a progress line is shown after a second.
  std::function<double()> clock;
};

[[nodiscard]] int RunExport(const ExportOptions& options, ExportIo& io);

}  // namespace rq

// The reports' peak memory, taken in a process started afresh for it.
#pragma once
#include <string>

namespace rq::bench {

// The highest of a few peaks of rq_report_peak (the program at path) over
// the district in dir, in kB; negative when it could not be measured.
long ReportPeakKb(const std::string& program, const std::string& dir, const std::string& printFile);

}  // namespace rq::bench

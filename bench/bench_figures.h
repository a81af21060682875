// What the benchmark measures of one district, handed from the process
// that measured it to the one that prints, and the printing of it.
#pragma once
#include <cstddef>
#include <vector>

#include "mass_update_time.h"

namespace rq::bench {

// The floors timed, at most this many reader counts.
constexpr size_t kMostFloors = 8;

struct Figures {
  int n = 0;
  // The walk-and-read floor by floorReaders[i] readers; the best of them.
  size_t floorCount = 0, floorReaders[kMostFloors] = {};
  double floors[kMostFloors] = {};
  size_t bestFloor = 0;
  // The floors as timed before: eight threads over a list made beforehand,
  // each with a file table of its own or sharing one.
  double listedOwn = 0, listedShared = 0;
  double district = 0, expanded = 0, classSummary = 0;
  MassUpdateFigures massUpdate;
  long peakKb = 0;
  double stealPercent = 0, mbReadFromDisk = 0;  // while the reports were timed
  double loadAverage = 0;                       // the machine's, as they began
  char wrong[240] = "";      // a report figure that is not the files' sum
  char unplanned[320] = "";  // a question the runs did not plan for
};

void PrintReportTitle();
void PrintReportLine(const Figures& f);
// What follows the table: the floors of every reader count, the earlier
// floors, the host's state.
void PrintReportNotes(const std::vector<Figures>& all);
void PrintMassUpdate(const std::vector<Figures>& all);

}  // namespace rq::bench

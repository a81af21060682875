// The mass update's time over a synthetic district, for the benchmark: the
// whole dialogue with Enter held, in a copy of the district made for it,
// beside writing the same files again by plain calls with the same
// guarantee and with no flush at all.
#pragma once
#include <cstddef>
#include <string>

namespace rq::bench {

constexpr size_t kMostUpdateFloors = 6;

struct MassUpdateFigures {
  bool ok = false;
  char why[240] = "";       // when not ok
  double updateDays = -1;   // UpdateClassDays over every class, one at a time
  double toLastAnswer = 0;  // seconds from the first answer to the last
  double withEndFlush = 0;  // to the closing reminder, every class on disk
  long peakKb = -1;         // the process's high-water mark during the dialogue
  // The floors by floorThreads[i] threads: every file flushed before its
  // rename, and the same with no flush; the best of each.
  size_t floorCount = 0, floorThreads[kMostUpdateFloors] = {};
  double flushed[kMostUpdateFloors] = {}, unflushed[kMostUpdateFloors] = {};
  size_t bestFlushed = 0, bestUnflushed = 0;
};

// Copies the class files and calendars of district into work (made afresh;
// the district itself is only read), runs UpdateClassDays over every class
// there when updateDays is set, then Mass Update over every class, making
// the day's first backup copies, then the floors in a copy of their own.
// The current folder is left as it was.
MassUpdateFigures MeasureMassUpdate(const std::string& district, const std::string& work,
                                    bool updateDays);

}  // namespace rq::bench

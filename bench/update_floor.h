// The floors the mass update is held against: the files a run writes
// (each class's calendar and class file read, a backup copy of each, a
// journal line for each, each rewritten beside itself and renamed over
// the old) written again by plain calls, in a folder of the benchmark's
// own, by as many threads as given.
#pragma once
#include <string>
#include <vector>

namespace rq::bench {

struct FloorWrite {
  std::string folder;                // holds the class files and calendars
  std::vector<std::string> classes;  // the class files' names there
  size_t lineBytes = 0;              // of each journal line, its end included
};

// With flush, the run's guarantee: every copy and rewritten file on disk
// before its name is put in place, the backup folder flushed before the
// class's renames, each class's journal lines flushed before them too, and
// each folder flushed once at the end. Without, the same calls with no
// flush. The backup copies and the journal go to folder/floor-backups and
// folder/floor-journal.csv, both removed first. Seconds, or a negative
// number when a write failed.
double TimeFloorWrite(const FloorWrite& floor, size_t threads, bool flush);

// The thread counts the floors are timed with.
std::vector<size_t> FloorThreadCounts();

}  // namespace rq::bench

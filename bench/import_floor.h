// The floor an import's apply is held against: the files it wrote and its
// journal's bytes written again by plain calls, with the same flushes and
// as many threads as the import runs, in a folder of the benchmark's own.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace rq::bench {

// One class's files as the apply left them, in the order it writes them.
struct FloorClass {
  std::vector<std::string> names, bytes;
};

struct FloorWork {
  std::vector<FloorClass> classes;
  // The files were there before the apply (laid in the floor's folder
  // before the clock starts), so each is copied to the backups first;
  // otherwise every file is new and there is nothing to back up.
  bool replaces = false;
  uint64_t journalBytes = 0;  // shared out evenly among the classes
};

// The class files of the data folder that have a class calendar, each
// with its calendar before it when withCalendars; empty when none is read.
FloorWork ClassesOf(const std::string& data, bool withCalendars);

// For each class, by the import's number of threads: its backups (when it
// replaces), its share of the journal's bytes appended and flushed in
// turn, then each file written beside its name, flushed and renamed into
// place; the folders flushed once at the end. Seconds, or a negative
// number; the floor's folder is removed after.
double TimeImportFloor(const FloorWork& work, const std::string& floor);

}  // namespace rq::bench

// The floor an import's apply is held against: the files it wrote and its
// journal's bytes written again by plain calls, with the same flushes and
// as many threads as the import runs, in a folder of the benchmark's own.
#pragma once
#include <cstdint>
#include <string>

namespace rq::bench {

struct FloorKind {
  // Each class file with its class calendar before it (the roster's new
  // classes), or the class file alone (the day codes).
  bool withCalendars = false;
  // The files were there before the apply (laid in the floor's folder
  // before the clock starts), so each is copied to the backups first;
  // otherwise every file is new and there is nothing to back up.
  bool replaces = false;
  uint64_t journalBytes = 0;  // shared out evenly among the classes
};

// The class files of the data folder that have a class calendar, as the
// apply left them, written again under floor: for each class, by the
// import's number of threads, its backups (when it replaces), its share of
// the journal's bytes appended and flushed in turn, then each of its files
// written beside its name, flushed and renamed into place; the folders
// flushed once at the end. Run in a process of its own, so the bytes it
// holds never count in the peak of a program forked after it. Seconds, or
// a negative number; the floor's folder is removed after.
double TimeImportFloor(const std::string& data, const std::string& floor, const FloorKind& kind);

}  // namespace rq::bench

// The floors the reports are held against: what reading the files a report
// reads costs on this machine with nothing of the program around it.
#pragma once
#include <string>
#include <vector>

namespace rq::bench {

// The current folder walked on a thread of its own, each class file
// ("*.g*") handed over as the walk meets it, and readers threads, each with
// a table of open files of its own, reading each class file and its
// calendar to the end with plain read calls. classes is the number the
// walk will meet (room for the names is made once, before the clock).
void WalkAndRead(size_t readers, size_t classes);

// The reader counts the best floor is taken over: 1, 2, 4, 8, and the
// machine's cores less one and all of them.
std::vector<size_t> FloorReaderCounts();

// The floors as they were timed before: the files of a list made
// beforehand, read by threads taking the next file of it, each with a file
// table of its own or all sharing one.
void ListedRead(const std::vector<std::string>& files, size_t threads, bool ownTables = true);

}  // namespace rq::bench

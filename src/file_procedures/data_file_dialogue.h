// The reads and writes of class files and calendars as the procedures run
// them: the "Please Wait" box while the file is read or written, and the
// messages of a file missing, incomplete or not written.
#pragma once
#include <string>
#include <vector>

#include "data/calendar_file.h"
#include "data/class_file.h"
#include "records/record_change.h"

namespace rq {

// What Read class found.
enum class ReadClassResult {
  Read,        // 50 whole records, now in the roster
  NotFound,    // the roster as it was
  Incomplete,  // not exactly 50 records: the roster blank, RecordCount as found
};

// A file that ends in part of a record is damaged past what the program
// can say in a message: Read class and Read calendar stop with run-time
// error 100, after the whole records before it are stored.

// Read class: "Please Wait - Reading Class File"; "No such file found" for
// a missing file (the roster as it was), "Incomplete File Found!" and
// "Retrieve File From Backup!" for one not of 50 records (the roster blank).
[[nodiscard]] ReadClassResult ReadClass(const std::string& name, ClassRosterTable& roster);
// Write class: slots 1 to RecordCount, after the file's backup of the day
// and the journal lines of the change are on disk. Status 0 on success; a
// failure of any of them shows " Error writing file - nothing changed ".
// With unchanged (a class held for a change), a file replaced since it was
// read is not written over: " File changed by another user - nothing
// changed ", status kChangedOnDisk. With a queue (the mass update's pool)
// the backup, the lines and the file's flush and rename go to it, and a
// failure there is the queue's to tell.
[[nodiscard]] int WriteClass(const std::string& name, const ClassRosterTable& roster, const char* procedure,
                             const std::vector<JournalLine>& lines, const FileStamp* unchanged = nullptr,
                             SaveQueue* queue = nullptr);
// Read calendar: "Please Wait - Reading Calendar File"; "No such file found"
// (column 31, row 12) for a missing file, which leaves the table as it was
// and returns false.
[[nodiscard]] bool ReadCalendar(const std::string& name, SchoolCalendarTable& table);
// Write calendar: all 255 records, backed up and journalled as a class is.
// Returns 0 or the error; a failure shows
// " Error writing file - nothing changed "; unchanged and queue as for
// WriteClass.
[[nodiscard]] int WriteCalendar(const std::string& name, const SchoolCalendarTable& table, const char* procedure,
                                const std::vector<JournalLine>& lines, const FileStamp* unchanged = nullptr,
                                SaveQueue* queue = nullptr);

}  // namespace rq

#include "file_procedures/data_file_dialogue.h"

#include <functional>

#include "platform/files/file_stamp.h"
#include "platform/files/replacing_save.h"
#include "platform/program/run_time_error.h"
#include "records/record_change.h"
#include "ui/colours.h"
#include "ui/draw.h"

namespace rq {

namespace {

void NotFound() { Message(31, 12, "No such file found"); }

void StopAtPartialRecord(const FileLoad& load, const std::string& name) {
  if (load.result == LoadResult::PartialRecord)
    RunTimeError(dos_error::ReadError, "reading " + name + ": partial record");
}

// Runs after a successful write too: status 0 shows no message, but the wait box is still cleared
// and the 0 handed back.
int WriteFailed(int status) {
  if (status == kChangedOnDisk)
    MessageCentred(" File changed by another user - nothing changed ");
  else if (status != 0)
    MessageCentred(" Error writing file - nothing changed ");
  ClearScreen();
  return status;
}

// A save told in the journal only once nothing can refuse it but the
// rename: a file another user replaced since it was read (it is held, so
// no copy of the program did) is refused first, with no line. When the
// save still fails, a line says so.
int SaveRecorded(const Change& change, const FileStamp* unchanged, const std::function<int()>& save) {
  if (unchanged && StampOf(change.path) != *unchanged) return kChangedOnDisk;
  if (int e = RecordChange(change)) return e;
  const int e = save();
  // Through a flushing pool the save is only queued; the pool tells its failures.
  if (e != 0) RecordNotLanded(change, NotLandedReason(e));
  return e;
}

}  // namespace

ReadClassResult ReadClass(const std::string& name, ClassRosterTable& roster) {
  ClearScreen();
  PleaseWait("Please Wait - Reading Class File");
  const FileLoad load = LoadClassFile(name, roster);
  StopAtPartialRecord(load, name);
  ReadClassResult result = ReadClassResult::Read;
  if (load.result == LoadResult::NotFound) {
    NotFound();
    result = ReadClassResult::NotFound;
  } else if (load.result == LoadResult::Incomplete) {
    Message(29, 12, "Incomplete File Found!");
    // Where the backups are put back from, below the message it waits on.
    WriteCentred(13, " Error Recovery, restore from Backup ", ErrorAttr());
    Message(27, 12, "Retrieve File From Backup!");
    result = ReadClassResult::Incomplete;
  }
  ClearScreen();
  return result;
}

int WriteClass(const std::string& name, const ClassRosterTable& roster, const char* procedure,
               const std::vector<JournalLine>& lines, const FileStamp* unchanged, SaveQueue* queue) {
  PleaseWait("Please Wait - Writing Class File");
  Change change{procedure, name, lines};
  change.queue = queue;
  return WriteFailed(SaveRecorded(change, unchanged, [&] { return SaveClassFile(name, roster, unchanged, queue); }));
}

bool ReadCalendar(const std::string& name, SchoolCalendarTable& table) {
  PleaseWait("Please Wait - Reading Calendar File");
  const FileLoad load = LoadCalendarFile(name, table);
  StopAtPartialRecord(load, name);
  // Only a missing file makes this false.
  const bool found = load.result != LoadResult::NotFound;
  if (!found) NotFound();
  ClearScreen();
  return found;
}

int WriteCalendar(const std::string& name, const SchoolCalendarTable& table, const char* procedure,
                  const std::vector<JournalLine>& lines, const FileStamp* unchanged, SaveQueue* queue) {
  PleaseWait("Please Wait - Writing Calendar File");
  Change change{procedure, name, lines};
  change.queue = queue;
  return WriteFailed(SaveRecorded(change, unchanged, [&] { return SaveCalendarFile(name, table, unchanged, queue); }));
}

}  // namespace rq

// The one step every change of a data file takes before it becomes
// visible (a save of a class file, class calendar, master calendar or
// colour file; a rename, an erase, a restore, an import): the file's bytes
// as they stood before the day's first change go into the day's backup
// folder, then the change's lines go into the journal. Only when both are
// on disk may the change itself be made.
#pragma once
#include <ctime>
#include <string>
#include <vector>

#include "platform/files/save_queue.h"
#include "records/journal.h"

namespace rq {

// The procedure names the journal gives.
namespace procedure_name {
inline constexpr const char* WeeklyUpdate = "weekly update";
inline constexpr const char* StudentData = "student data";
inline constexpr const char* TransferIn = "transfer in";
inline constexpr const char* TransferOut = "transfer out";
inline constexpr const char* MassUpdate = "mass update";
inline constexpr const char* ClassCreation = "class creation";
inline constexpr const char* Rename = "rename";
inline constexpr const char* Erase = "erase";
inline constexpr const char* CalendarGeneration = "calendar generation";
inline constexpr const char* CalendarRevision = "calendar revision";
inline constexpr const char* Colours = "colours";
inline constexpr const char* Restore = "restore";
inline constexpr const char* Import = "import";
inline constexpr const char* Letter = "letter";
}  // namespace procedure_name

struct Change {
  const char* procedure = "";
  std::string path;  // the data file about to change
  std::vector<JournalLine> lines;
  // The change takes the whole file away (an erase, a restore): bytes it
  // gained after the day's first copy are kept too.
  bool takesWholeFile = false;
  // The caller's own listing of the folder lacks the file (it is about to
  // be created): there is nothing to back up, and it is not searched for.
  bool newFile = false;
  // The mass update's pool: the copy and the lines go into its batch, ahead
  // of the file they record (see WriteNewFile).
  SaveQueue* queue = nullptr;
};

// Backs the file up (first change of the day) and journals the change, in
// the data folder the file lies in. Returns 0 when the change may go
// ahead, else the errno value of what could not be written; nothing is
// changed then. A change without lines still backs the file up.
[[nodiscard]] int RecordChange(const Change& change, std::time_t when = std::time(nullptr));

// The same in a procedure: a failure shows
// " Error writing file - nothing changed " and returns false.
[[nodiscard]] bool RecordChangeOrSay(const Change& change, std::time_t when = std::time(nullptr));

// The line appended when a change whose lines are in the journal did not
// land after all (its final step, the rename, failed): so the journal read
// top to bottom is the files' history. reason goes in its new value. The
// append is all that is left to try; its failure is not told again.
void RecordNotLanded(const Change& change, const std::string& reason);
// The reason of that line for an errno value.
std::string NotLandedReason(int error);

// The line of a file changed as a whole: created (old name empty), renamed,
// erased (new name empty) or restored.
JournalLine WholeFileLine(const std::string& oldName, const std::string& newName);

}  // namespace rq

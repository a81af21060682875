// The journal of every change made to the data files: .rq-journal.csv in
// the data folder, CSV in UTF-8 with one header line, one line for each
// thing changed. Its lines are on disk before the change they tell of.
#pragma once
#include <ctime>
#include <string>
#include <vector>

#include "platform/files/save_queue.h"

namespace rq {

constexpr const char* kJournalName = ".rq-journal.csv";

// What one line tells beyond who, when and which file. Texts are the data
// files' own CP437 bytes; the journal writes them as UTF-8.
struct JournalLine {
  std::string slot;     // student slot 1 to 50, or empty
  std::string student;  // "LAST, FIRST" as the pickers show it, or empty
  std::string field;    // "day code", "first name", ..., "calendar code", "file"
  std::string date;     // "MM/DD/YY", a range "MM/DD/YY-MM/DD/YY", or empty
  std::string oldValue;
  std::string newValue;
};

// Who made a change, where and when. The user and the machine are those
// of the run, asked of the system at its first stamp.
struct JournalStamp {
  std::string time;     // ISO 8601 with the UTC offset: 2026-12-20T14:03:05+01:00
  std::string user;     // login name
  std::string machine;  // host name
};
JournalStamp StampAt(std::time_t when);
inline JournalStamp StampNow() { return StampAt(std::time(nullptr)); }

// The header line, with its line end.
const std::string& JournalHeader();
// The CSV lines of one change.
std::string JournalRows(const JournalStamp& stamp, const std::string& procedure,
                        const std::string& file, const std::vector<JournalLine>& lines);

// The journal of the data folder.
std::string JournalPath(const std::string& dataFolder);
// The line that follows a last line the journal holds without its line
// end (a copy that died while appending), once the next append has ended
// it: nothing in the journal is ever cut.
constexpr const char* kJournalProcedure = "journal";
std::string TornLineMark(const JournalStamp& stamp);
// Appends the lines of one change to the journal, on disk when it returns
// 0; otherwise an errno value and the journal as it was. A journal that is
// a link, a folder or not this journal's text (see AppendLines) is not
// written to, and the change is stopped as by a full disk. With a queue
// the lines go to it (see AppendLines).
[[nodiscard]] int AppendJournal(const std::string& dataFolder, const JournalStamp& stamp,
                                const std::string& procedure, const std::string& file,
                                const std::vector<JournalLine>& lines, SaveQueue* queue = nullptr);

}  // namespace rq

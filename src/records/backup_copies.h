// What the backups hold, file by file, for Restore from Backup: the data
// files that have copies (also those no longer in the folder) and each
// file's copies, newest first.
#pragma once
#include <string>
#include <vector>

namespace rq {

struct BackupCopy {
  std::string folder;  // the day or moment folder: "2027-01-05", "2027-01-05T140305"
  int students = -1;   // slots in use of a whole class file; -1 for any other file
};

// The class files, class calendars and master calendars with a copy in any
// backup folder of the data folder, by name, each once whatever its case
// (as its newest copy spells it).
std::vector<std::string> BackedUpNames(const std::string& dataFolder);

// The copies of the named file, in any case, newest first.
std::vector<BackupCopy> CopiesOf(const std::string& dataFolder, const std::string& name);

// "2027-01-05" or "2027-01-05 14:03:05", as the copy's folder says.
std::string CopyTimeText(const std::string& folder);

}  // namespace rq

// The copies a data folder's backups hold of one file, and the check each
// passes before it may go back in place: a regular file, not a link,
// whole for its kind (a class file of 50 records, a calendar of 255).
#pragma once
#include <string>
#include <vector>

#include "platform/files/file_stamp.h"
#include "records/backup_names.h"

namespace rq {

struct KeptCopy {
  std::string folder;  // the day or moment folder
  std::string name;    // the name the copy bears there (any case)
  std::string bytes;   // when whole
  FileStamp stamp;     // when read
  // Why it may not go back ("" when it may): ENOENT's "not in the backup"
  // and the others in RefusalOfCopy's words.
  int error = 0;
  std::string refusal;
};

// Reads the copy of name (found in any case) in folder of root, and checks
// it is whole for kind. error ENOENT when the folder holds no such name.
KeptCopy ReadKeptCopy(const std::string& root, const std::string& folder,
                          const std::string& name, DataFileKind kind);

// The folders of root holding a copy of name, newest first: on one day its
// moment folders, latest first, then the day's own (taken before the day's
// first change).
std::vector<std::string> FoldersHolding(const std::string& root, const std::string& name);

// "2027-01-04 23:29:03" for a moment folder; for a day folder its date and
// the time its copy was written (the day's first change).
std::string TimeOfCopy(const KeptCopy& copy);

// The students of a whole class file's bytes.
int StudentsIn(const std::string& classBytes);

}  // namespace rq

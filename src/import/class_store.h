// The class files as rq_import finds, holds and writes them: under the
// lock the program takes, through the data layer's one reader and writer,
// each write backed up and journaled first.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "data/calendar_file.h"
#include "data/class_file.h"
#include "platform/files/file_lock.h"
#include "records/journal.h"

namespace rq {

// Where a class file the CSV names lies in the data folder: found in any
// case, under its UTF-8 name or, failing that, under the code page 437
// bytes of its letters (the name a DOS disk gives it). exists is false
// when neither is there; path is then the name it would be created under.
struct ClassPlace {
  std::string path;
  bool exists = false;
};
// The names of the data folder as they lie, by their upper-case spelling:
// read once, so a district's new classes are not each looked for in the
// whole folder.
struct FolderNames {
  std::string folder;
  std::map<std::string, std::string> byUpperCase;
  // The path of the name in any case, or an empty text.
  std::string find(const std::string& name) const;
};
FolderNames ReadFolderNames(const std::string& folder);
ClassPlace FindClassFile(const FolderNames& names, const std::string& classFileText);

// The class's lock, taken by the name FindClassFile gave: a class not yet
// there has none (NoFile), and is not searched for in the folder again.
FileLock::Result LockListedClass(FileLock& lock, const std::string& path);

// The lock's text when another copy holds the class.
extern const char* const kFileInUse;

// Reads the class into roster; an empty text, or why it cannot be used.
std::string LoadClassForImport(const std::string& path, ClassRosterTable& roster);

// Writes the changed class once: its backup and journal lines first, then
// the file. An empty text, or why nothing was written.
std::string SaveImportedClass(const std::string& path, const ClassRosterTable& roster,
                              const std::vector<JournalLine>& lines);

// A new class from a master calendar's bytes: the class calendar, then the
// class file; both are written or neither. An empty text or why not.
std::string CreateImportedClass(const FolderNames& names, const std::string& path,
                                const std::string& masterCalendarBytes,
                                const ClassRosterTable& roster, const std::vector<JournalLine>& lines);

// The roster a new class starts with: every slot blank, with the master
// calendar's codes as its day codes, as Create Empty Class makes it.
ClassRosterTable NewClassRoster(const SchoolCalendarTable& calendar);

// A name the program could have created: one to eight letters, digits or
// "_", then the grade code.
bool IsNewClassName(const std::string& classFile);

}  // namespace rq

#include "import/class_store.h"

#include <cerrno>
#include <cstring>

#include "csv/csv.h"
#include "csv/text_encoding.h"
#include "import/new_class_notes.h"
#include "platform/files/file_names.h"
#include "platform/files/file_reading.h"
#include "platform/files/replacing_save.h"
#include "platform/files/file_system.h"
#include "platform/files/folders.h"
#include "records/record_change.h"

namespace rq {

const char* const kFileInUse = " File in use by another user - try again later ";

namespace {

std::string InFolder(const std::string& folder, const std::string& name) {
  return folder.empty() || folder == "." ? name : folder + "/" + name;
}

std::string Reason(int error) { return std::strerror(error); }

}  // namespace

std::string FolderNames::find(const std::string& name) const {
  auto at = byUpperCase.find(ToUpper(name));
  return at == byUpperCase.end() ? std::string() : InFolder(folder, at->second);
}

FolderNames ReadFolderNames(const std::string& folder) {
  FolderNames names;
  names.folder = folder;
  const FolderListing listing = ListFolder("*", folder.empty() ? "." : folder);
  for (const auto* entries : {&listing.files, &listing.folders})
    for (const FolderEntry& e : *entries) names.byUpperCase.emplace(ToUpper(e.name), e.name);
  return names;
}

ClassPlace FindClassFile(const FolderNames& names, const std::string& classFileText) {
  if (std::string path = names.find(classFileText); !path.empty()) return {path, true};
  std::string cp437, bad;
  if (Cp437OfUtf8(classFileText, cp437, bad) && cp437 != classFileText)
    if (std::string path = names.find(cp437); !path.empty()) return {path, true};
  // The listing holds ordinary files and folders; anything else under the
  // name as written or its upper- or lower-case spelling is there all the
  // same.
  const std::string path = InFolder(names.folder, classFileText);
  if (std::string there = UsualSpellingOf(path); !there.empty()) return {there, true};
  return {path, false};
}

FileLock::Result LockListedClass(FileLock& lock, const std::string& path) {
  const std::string there = UsualSpellingOf(path);
  return there.empty() ? FileLock::Result::NoFile : lock.lock(there);
}

std::string LoadClassForImport(const std::string& path, ClassRosterTable& roster) {
  const FileLoad load = LoadClassFile(path, roster);
  switch (load.result) {
    case LoadResult::Read: return {};
    case LoadResult::NotFound: return "cannot be read and written (not an ordinary file, or no access)";
    case LoadResult::ReadError: return "cannot be read (" + Reason(load.readError) + ")";
    case LoadResult::Incomplete:
    case LoadResult::PartialRecord: break;
  }
  return "is incomplete (" + std::to_string(load.records) +
         (load.result == LoadResult::PartialRecord ? " records and a partial one" : " records") +
         ", not 50); retrieve it from a backup";
}

std::string SaveImportedClass(const std::string& path, const ClassRosterTable& roster,
                              const std::vector<JournalLine>& lines) {
  const Change change{procedure_name::Import, path, lines};
  if (int e = RecordChange(change); e != 0)
    return "backup or journal not written (" + Reason(e) + "); nothing changed";
  if (int e = ReplaceListedFile(path, ClassFileBytes(roster)); e != 0) {
    RecordNotLanded(change, NotLandedReason(e));
    return "not written (" + Reason(e) + "); nothing changed";
  }
  return {};
}

std::string CreateImportedClass(const FolderNames& names, const std::string& path,
                                const std::string& masterCalendarBytes,
                                const ClassRosterTable& roster, const std::vector<JournalLine>& lines) {
  // The caller holds the class name's lock, so another run making the same
  // class waits for this one, then finds it made and journals nothing.
  const std::string found = names.find(BaseName(ClassCalendarName(path)));
  std::string calendarPath = found.empty() ? ClassCalendarName(path) : found;
  if (std::string there = UsualSpellingOf(calendarPath); !there.empty()) calendarPath = there;
  const std::string calendarName = BaseName(NewFileName(calendarPath));
  // Whatever else is under the calendar's name (a folder, a FIFO, a file
  // that cannot be read) is refused before a line is journaled, and so is
  // a calendar made since the names were read.
  const FileFacts calendarFacts = FactsOf(calendarPath);
  const bool calendarThere = calendarFacts.error == 0;
  if (calendarThere && !calendarFacts.ordinary)
    return "its class calendar " + ShownText(calendarName) + " is not an ordinary file; nothing created";
  if (calendarThere && found.empty())
    return "its class calendar was made or changed meanwhile by another run; nothing created";
  if (!UsualSpellingOf(path).empty()) return "made meanwhile by another run; nothing created";
  const FileStamp calendarStamp = calendarThere ? StampOfPath(calendarPath) : FileStamp{};
  std::string calendarBefore;
  if (calendarThere && !ReadExistingFile(calendarPath, calendarBefore, kCalendarFileBytes))
    return "its class calendar " + ShownText(calendarName) + " cannot be read and written; nothing created";
  const bool calendarExisted = calendarThere;
  // From here to the class file in place, a stop leaves a note the next
  // run finishes the class from.
  const std::string classBytes = ClassFileBytes(roster);
  IntentFile note;
  if (int e = NoteNewClass(note, path, BaseName(calendarPath), masterCalendarBytes, classBytes); e != 0)
    return e == EEXIST ? "made meanwhile by another run; nothing created"
                       : "its note not written (" + Reason(e) + "); nothing created";
  // A note a crash keeps once the class is made is dropped by the next run,
  // which finds the class there: that removal is not waited for.
  struct NoteGoes {
    IntentFile& note;
    bool made = false;
    ~NoteGoes() { made ? note.dismiss() : note.remove(); }
  } noteGoes{note};
  // A class calendar left from before is backed up as it stands; a new one
  // is told of in the class file's journal lines, one append for both.
  const Change calendarChange{procedure_name::Import, calendarPath, {WholeFileLine("", calendarName)}};
  if (calendarExisted) {
    if (int e = RecordChange(calendarChange); e != 0)
      return "backup or journal not written (" + Reason(e) + "); nothing created";
  }
  std::vector<JournalLine> classLines;
  if (!calendarExisted) classLines.push_back(WholeFileLine("", calendarName));
  classLines.push_back(WholeFileLine("", BaseName(NewFileName(path))));
  classLines.insert(classLines.end(), lines.begin(), lines.end());
  // Named in the journal as it will be on disk.
  Change classChange{procedure_name::Import, NewFileName(path), classLines};
  classChange.newFile = true;
  if (int e = RecordChange(classChange); e != 0) {
    if (calendarExisted) RecordNotLanded(calendarChange, NotLandedReason(e));
    return "backup or journal not written (" + Reason(e) + "); nothing created";
  }
  // From here a failure is told in the journal too: neither file landed.
  auto notLanded = [&](int e, const std::string& why) {
    if (calendarExisted) RecordNotLanded(calendarChange, NotLandedReason(e));
    RecordNotLanded(classChange, NotLandedReason(e));
    return why;
  };
  if (int e = ReplaceListedFile(calendarPath, masterCalendarBytes, &calendarStamp); e != 0)
    return notLanded(e, e == kChangedOnDisk
                            ? "its class calendar was made or changed meanwhile by another program; nothing created"
                            : "class calendar not written (" + Reason(e) + "); nothing created");
  const FileStamp written = StampOfPath(UsualSpellingOf(calendarPath));
  const FileStamp noClass{};
  if (int e = ReplaceListedFile(path, classBytes, &noClass); e != 0) {
    // A class made meanwhile by something that takes no lock (another
    // program) keeps its calendar: the one this run found goes back unless
    // it has been written since.
    if (e == kChangedOnDisk) {
      if (calendarExisted) (void)ReplaceListedFile(calendarPath, calendarBefore, &written);
      return notLanded(e, "made meanwhile by another program; nothing created");
    }
    // Both files or neither: the calendar goes back as it was.
    if (calendarExisted)
      (void)ReplaceListedFile(calendarPath, calendarBefore);
    else
      (void)RemoveFile(NewFileName(calendarPath));
    return notLanded(e, "class file not written (" + Reason(e) + "); nothing created");
  }
  noteGoes.made = true;
  return {};
}

ClassRosterTable NewClassRoster(const SchoolCalendarTable& calendar) {
  // An entry without a code adds nothing, so later codes move up: the
  // codes as Create Empty Class copies them.
  std::string codes;
  for (int i = 1; i <= kCalendarEntries; ++i) codes += calendar[i].code.str();
  ClassRosterTable roster;
  BlankRoster(roster);
  roster.RecordCount = kRosterSlots;
  for (StudentRecord& r : roster.slots) r.dayCodes.set(codes);
  return roster;
}

bool IsNewClassName(const std::string& classFile) {
  const size_t dot = classFile.rfind('.');
  if (dot == std::string::npos || dot == 0 || dot > 8) return false;
  for (size_t i = 0; i < dot; ++i) {
    const char c = classFile[i];
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'))
      return false;
  }
  return true;
}

}  // namespace rq

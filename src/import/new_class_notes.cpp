#include "import/new_class_notes.h"

#include <cerrno>

#include "data/calendar_file.h"
#include "data/class_file.h"
#include "import/class_name_rule.h"
#include "platform/files/file_names.h"
#include "platform/files/file_reading.h"
#include "platform/files/file_system.h"
#include "platform/files/folders.h"
#include "platform/files/kept_files.h"
#include "platform/files/replacing_save.h"
#include "platform/files/unique_fd.h"

namespace rq {

namespace {

constexpr const char* kNotesFolder = ".rq-new-classes";
constexpr const char* kNoteStart = "rq new class\n";

std::string InFolder(const std::string& folder, const std::string& name) {
  return folder.empty() || folder == "." ? name : folder + "/" + name;
}

// A note's parts, from the bytes NoteNewClass wrote.
struct Note {
  std::string className, calendarName, calendarBytes, classBytes;
};

// False for bytes that are no whole note, or that name anything but a
// class of the folder and its own calendar.
bool ReadNote(const std::string& bytes, Note& note) {
  const std::string start = kNoteStart;
  if (bytes.compare(0, start.size(), start) != 0) return false;
  size_t at = start.size();
  std::string parts[3];
  for (std::string& part : parts) {
    const size_t end = bytes.find('\n', at);
    if (end == std::string::npos) return false;
    part = bytes.substr(at, end - at);
    at = end + 1;
  }
  note.className = parts[0];
  note.calendarName = parts[1];
  if (!ClassNameRefusal(note.className).empty() ||
      ToUpper(note.calendarName) != ToUpper(ClassCalendarName(note.className)))
    return false;
  if (parts[2].empty() || parts[2].size() > 5 || parts[2].find_first_not_of("0123456789") != std::string::npos)
    return false;
  const size_t calendarSize = std::stoul(parts[2]);
  if (calendarSize > kCalendarFileBytes || bytes.size() - at != calendarSize + kRosterSlots * StudentRecord::kSize)
    return false;
  note.calendarBytes = bytes.substr(at, calendarSize);
  note.classBytes = bytes.substr(at + calendarSize);
  return true;
}

// The class file the note holds, put in place if the creation it tells of
// stopped between its calendar and its class file: true when it was.
bool Finish(const std::string& folder, const Note& note) {
  if (!UsualSpellingOf(InFolder(folder, note.className)).empty()) return false;
  const std::string calendar = UsualSpellingOf(InFolder(folder, note.calendarName));
  std::string there;
  if (calendar.empty() || !ReadExistingFile(calendar, there, kCalendarFileBytes) || there != note.calendarBytes)
    return false;
  const FileStamp noClass{};
  return ReplaceListedFile(InFolder(folder, note.className), note.classBytes, &noClass) == 0;
}

// Finishes the one note at path if nobody holds it, and removes it.
bool FinishNote(const std::string& folder, const std::string& path, std::string& className) {
  std::string bytes;
  UniqueFd taken;
  if (!TakeLeftIntentFile(path, bytes, taken)) return false;
  Note note;
  const bool finished = ReadNote(bytes, note) && Finish(folder, note);
  RemoveIntentFile(path);
  className = note.className;
  return finished;
}

}  // namespace

int NoteNewClass(IntentFile& note, const std::string& classFile, const std::string& calendarName,
                 const std::string& calendarBytes, const std::string& classBytes) {
  const std::string folder = InFolder(DirName(classFile), kNotesFolder);
  if (int e = MakeFolders(folder)) return e;
  const std::string path = folder + "/" + ToUpper(BaseName(classFile));
  const std::string bytes = std::string(kNoteStart) + BaseName(classFile) + "\n" + calendarName + "\n" +
                            std::to_string(calendarBytes.size()) + "\n" + calendarBytes + classBytes;
  int e = note.write(path, bytes);
  // A note left by a run stopped since this one began is finished first;
  // one still held is another run's creation of the same class.
  if (e == EEXIST) {
    std::string finished;
    (void)FinishNote(DirName(classFile), path, finished);
    e = note.write(path, bytes);
  }
  return e;
}

std::vector<std::string> FinishCutOffCreations(const std::string& folder) {
  std::vector<std::string> completed;
  const std::string notes = InFolder(folder, kNotesFolder);
  if (!IsFolder(notes)) return completed;
  for (const std::string& name : FindFiles("*", notes)) {
    std::string className;
    if (FinishNote(folder, notes + "/" + name, className)) completed.push_back(className);
  }
  return completed;
}

}  // namespace rq

/*
 * Mends class renames that stopped between the move of the class file and the move of its
 * calendar. NoteClassRename writes both class paths into a note before the moves;
 * RepairInterruptedRenames later goes through the notes left in a folder and hands each pair to
 * Mend, which judges by the names on disk how far the rename got. The calendars are not in the
 * note: their names are worked out from the class names.
 */
#include "file_procedures/interrupted_renames.h"

#include "data/class_file.h"
#include "platform/files/file_names.h"
#include "platform/files/file_system.h"
#include "platform/files/folders.h"
#include "platform/files/kept_files.h"
#include "platform/files/unique_fd.h"
#include "ui/draw.h"

namespace rq {

namespace {

constexpr const char* kNotesFolder = ".rq-renames";

std::string InFolder(const std::string& folder, const std::string& name) {
  return folder.empty() || folder == "." ? name : folder + "/" + name;
}

// The path as seen from anywhere, so a note read from another start
// folder names the same files.
std::string Absolute(const std::string& path) {
  if (IsAbsolutePath(path)) return path;
  std::optional<std::string> cwd = CurrentDirectory();
  return cwd ? *cwd + "/" + path : path;
}

bool Exists(const std::string& path) { return NameFactsOf(path).error == 0; }

void Say(const std::string& oldClass, const std::string& newClass, const char* how) {
  MessageCentred(" Interrupted rename of " + BaseName(oldClass) + " to " + BaseName(newClass) +
                 " " + how + " ");
}

// Puts the pair whole: the class and its calendar under one name.
void Mend(const std::string& oldClass, const std::string& newClass) {
  const std::string oldCalendar = ClassCalendarName(oldClass);
  const std::string newCalendar = ClassCalendarName(newClass);
  const bool oldThere = Exists(oldClass), newThere = Exists(newClass);
  // The class moved alone, so its calendar follows. With SMITH.GR1 noted as becoming JONES.GR1,
  // only JONES.GR1 and SMITH's calendar are there. Any other mix, such as both class files
  // present, is left as it lies.
  if (newThere && !oldThere && Exists(oldCalendar) && !Exists(newCalendar)) {
    if (RenameNoReplace(oldCalendar, newCalendar) == 0) Say(oldClass, newClass, "completed");
  } else if (oldThere && !newThere && Exists(newCalendar) && !Exists(oldCalendar)) {
    // The calendar alone bears the new name, so it goes back to the class that never moved.
    if (RenameNoReplace(newCalendar, oldCalendar) == 0) Say(oldClass, newClass, "undone");
  }
}

}  // namespace

int NoteClassRename(IntentFile& note, const std::string& classFile, const std::string& newName) {
  // The note lies beside the new name, so a repair meets it only when run on that folder.
  const std::string folder = InFolder(DirName(newName), kNotesFolder);
  if (int e = MakeFolders(folder)) return e;
  return note.write(folder + "/" + ToUpper(BaseName(newName)),
                    Absolute(classFile) + "\n" + Absolute(newName) + "\n");
}

void RepairInterruptedRenames(const std::string& folder) {
  const std::string notes = InFolder(folder, kNotesFolder);
  if (!IsFolder(notes)) return;
  for (const std::string& name : FindFiles("*", notes)) {
    const std::string path = notes + "/" + name;
    std::string bytes;
    UniqueFd taken;
    // One held is a rename under way in another copy.
    if (!TakeLeftIntentFile(path, bytes, taken)) continue;
    const size_t end = bytes.find('\n');
    // Both line ends must be there before a path is used: "A\nB\n" gives ends 1 and 3, so "A" and
    // "B". A note cut short moves nothing, yet is removed below like the others.
    const size_t end2 = end == std::string::npos ? end : bytes.find('\n', end + 1);
    if (end2 != std::string::npos) Mend(bytes.substr(0, end), bytes.substr(end + 1, end2 - end - 1));
    RemoveIntentFile(path);
  }
}

}  // namespace rq

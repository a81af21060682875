// The Error Recovery procedures: rename and erase a class (class file and
// class calendar together) or a master calendar.
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "data/class_file.h"
#include "data/file_procedures.h"
#include "data/held_file.h"
#include "data/new_file_name.h"
#include "platform/file_names.h"
#include "platform/folders.h"
#include "platform/run_time_error.h"
#include "ui/draw.h"
#include "ui/file_browser.h"
#include "ui/pickers.h"
#include "ui/tables.h"

namespace rq {

namespace {

[[noreturn]] void stop(int e, const std::string& what) {
  runTimeError(dosErrorOf(e), what + ": " + std::strerror(e));
}

// A read-only file may be neither renamed nor erased, as on the PC; the
// mode decides, since root could change it anyway.
void refuseReadOnly(const std::string& path, const std::string& what) {
  struct stat st{};
  if (::lstat(path.c_str(), &st) != 0) stop(errno, what);
  if (S_ISDIR(st.st_mode)) stop(EISDIR, what);
  if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) stop(EACCES, what);
}

// The rename itself, never over an existing file: 0 or the errno.
int renameNoReplace(const std::string& source, const std::string& to) {
  if (::renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  // File systems without the no-replace flag: the callers' test stands.
  if (errno == EINVAL || errno == ENOSYS) {
    if (::rename(source.c_str(), to.c_str()) == 0) return 0;
  }
  return errno;
}

// Renames without ever replacing a file of the new name, in any case.
void renameFile(const std::string& from, const std::string& to) {
  std::string source = resolveName(from);
  std::string what = "renaming " + from + " to " + to;
  refuseReadOnly(source, what);
  if (NameTaken(to)) stop(EEXIST, what);
  if (int e = renameNoReplace(source, to)) stop(e, what);
}

void eraseFile(const std::string& path) {
  std::string target = resolveName(path);
  std::string what = "erasing " + path;
  refuseReadOnly(target, what);
  if (::unlink(target.c_str()) != 0) stop(errno, what);
}

void noFileSelected() {
  clearScreen();
  message(31, 12, " No file selected ");
}

}  // namespace

void RenameClass() {
  int grade = gradeLevelPicker(" Select Grade Level of Class to Rename");
  if (grade == 0) return;
  const std::string code = GradeLevelTable[static_cast<size_t>(grade - 1)].code;
  const std::string here = workingDirectory();
  std::string chosen = classPicker("*." + code, " Select Class to Rename");
  returnToDirectory(here);
  if (chosen.empty()) return;
  // Not from under another copy that is working on the class.
  HeldFile held;
  if (!held.hold(chosen)) return;
  clearScreen();
  std::string newName = NewFileNameEntry(code);
  if (newName.empty()) return;

  // Both files move or neither: check the calendar's side before the
  // class file is touched.
  std::string oldCalendar = ClassCalendarName(chosen);
  std::string newCalendar = ClassCalendarName(newName);
  if (!NameTaken(oldCalendar)) {
    messageCentred(" Class calendar missing - nothing renamed ");
    return;
  }
  if (NameTaken(newCalendar)) {
    messageCentred(" Class calendar name taken - nothing renamed ");
    return;
  }
  const std::string calendarSource = resolveName(oldCalendar);
  const std::string what = "renaming " + oldCalendar + " to " + newCalendar;
  refuseReadOnly(calendarSource, what);
  const std::string classSource = resolveName(chosen);
  renameFile(chosen, newName);
  // A calendar that will not follow takes the class file back to its old
  // name before the error is reported.
  if (int e = renameNoReplace(calendarSource, newCalendar)) {
    if (int back = renameNoReplace(newName, classSource))
      stop(back, "renaming " + newName + " back to " + chosen);
    stop(e, what);
  }
}

void EraseClass() {
  int grade = gradeLevelPicker(" Select Grade Level of Class to Erase ");
  if (grade == 0) return;
  const std::string code = GradeLevelTable[static_cast<size_t>(grade - 1)].code;
  std::string chosen = classPicker("*." + code, " Select Class to Erase ");
  if (chosen.empty()) return;
  HeldFile held;
  if (!held.hold(chosen)) return;
  eraseFile(chosen);
  eraseFile(ClassCalendarName(chosen));
}

void RenameCalendar() {
  clearScreen();
  titleBox(" Select calendar to Rename - Press ESC to QUIT");
  const std::string here = workingDirectory();
  BrowseResult chosen = browseFiles("*.CAL");
  returnToDirectory(here);
  if (!chosen.chosen) {
    noFileSelected();
    return;
  }
  clearScreen();
  std::string newName = NewFileNameEntry("CAL");
  if (newName.empty()) return;
  renameFile(chosen.path, newName);
}

void EraseCalendar() {
  clearScreen();
  titleBox(" Select calendar to Erase - Press ESC to QUIT ");
  BrowseResult chosen = browseFiles("*.CAL");
  if (!chosen.chosen) {
    noFileSelected();
    return;
  }
  eraseFile(chosen.path);
}

}  // namespace rq

// The Error Recovery procedures: rename and erase a class (class file and
// class calendar together) or a master calendar.
#include <cerrno>
#include <ctime>
#include <vector>

#include "data/class_file.h"
#include "file_procedures/file_procedures.h"
#include "file_procedures/held_file.h"
#include "file_procedures/interrupted_renames.h"
#include "file_procedures/new_file_name.h"
#include "platform/files/file_names.h"
#include "platform/files/file_system.h"
#include "platform/files/folders.h"
#include "platform/console/keys.h"
#include "platform/program/run_time_error.h"
#include "records/record_change.h"
#include "ui/draw.h"
#include "ui/field_reader.h"
#include "ui/file_browser.h"
#include "ui/notice.h"
#include "ui/path_text.h"
#include "ui/pickers.h"
#include "data/grade_levels.h"

namespace rq {

namespace {

// A read-only file may be neither renamed nor erased, as on the PC.
void RefuseReadOnly(const std::string& path, const std::string& what) {
  const FileFacts f = NameFactsOf(path);
  if (f.error != 0) FileRunTimeError(f.error, what);
  if (f.folder) FileRunTimeError(EISDIR, what);
  if (f.readOnly) FileRunTimeError(EACCES, what);
}

// What refuses a rename, checked before it is journaled.
void RefuseRename(const std::string& from, const std::string& to) {
  const std::string what = "renaming " + from + " to " + to;
  RefuseReadOnly(ResolveName(from), what);
  if (NameTaken(to)) FileRunTimeError(EEXIST, what);
}

// The journal's line after a rename or erase journaled and then refused by
// the system, before the run-time error ends the program.
void NotLanded(const char* procedure, const std::string& path, int error) {
  RecordNotLanded({procedure, path, {}}, NotLandedReason(error));
}

// Renames without ever replacing a file of the new name, in any case.
void RenameFile(const std::string& from, const std::string& to) {
  std::string source = ResolveName(from);
  std::string what = "renaming " + from + " to " + to;
  RefuseRename(from, to);
  if (int e = RenameNoReplace(source, to)) {
    NotLanded(procedure_name::Rename, source, e);
    FileRunTimeError(e, what);
  }
}

void EraseFile(const std::string& path) {
  std::string target = ResolveName(path);
  std::string what = "erasing " + path;
  RefuseReadOnly(target, what);
  if (int e = RemoveFile(target)) {
    NotLanded(procedure_name::Erase, target, e);
    FileRunTimeError(e, what);
  }
}

// A file of the current folder by its name alone, any other by its path.
std::string ShownName(const std::string& path, size_t room) {
  const std::string dir = DirName(path);
  if (dir.empty() || dir == WorkingDirectory()) return BaseName(path);
  return FitPath(path, room);
}

// The last question before an erase, naming what goes; "N" is offered and
// Esc is no. The files go into the day's backup folder all the same.
bool ConfirmErase(const std::string& what) {
  const std::string question = "Erase " + what + "? ";
  ClearScreen();
  YesNoResult r = ReadYesNo(CentredColumn(question.size() + 1), 12, question, Offered::No);
  ClearScreen();
  return r.yes && r.lastKey != key::Esc;
}

// Backs up and journals the erase of each file before any of them goes;
// false, after the write-error message, when that cannot be done. The
// files of one erase are kept at one moment, so a class and its calendar
// come back together.
bool RecordErase(const std::vector<std::string>& paths) {
  const std::time_t when = std::time(nullptr);
  for (const std::string& p : paths) {
    const std::string target = ResolveName(p);
    if (!RecordChangeOrSay({procedure_name::Erase, target, {WholeFileLine(BaseName(target), "")}, true}, when))
      return false;
  }
  return true;
}

// Journals a rename before it is made; the old name's bytes stay in the
// day's backup folder.
bool RecordRename(const std::string& from, const std::string& to) {
  const std::string source = ResolveName(from);
  return RecordChangeOrSay({procedure_name::Rename, source, {WholeFileLine(BaseName(source), BaseName(to))}});
}

// What was done, on the menu's screen until its next key.
void Done(const std::string& what) { NoticeAtNextKey(kNoticeRow, " " + what + " "); }

void NoFileSelected() {
  ClearScreen();
  Message(31, 12, " No file selected ");
}

}  // namespace

void RenameClass() {
  int grade = GradeLevelPicker(" Select Grade Level of Class to Rename");
  if (grade == 0) return;
  const std::string code = GradeLevelOf(grade).code;
  const std::string here = WorkingDirectory();
  std::string chosen = ClassPicker(ClassMask(grade), " Select Class to Rename");
  ReturnToDirectory(here);
  if (chosen.empty()) return;
  RepairInterruptedRenames();
  // Not from under another copy that is working on the class.
  HeldFile held;
  if (!held.hold(chosen)) return;
  ClearScreen();
  std::string newName = NewFileNameEntry(code);
  if (newName.empty()) return;

  // Both files move or neither: check the calendar's side before the
  // class file is touched.
  std::string oldCalendar = ClassCalendarName(chosen);
  std::string newCalendar = ClassCalendarName(newName);
  if (!NameTaken(oldCalendar)) {
    MessageCentred(" Class calendar missing - nothing renamed ");
    return;
  }
  if (NameTaken(newCalendar)) {
    MessageCentred(" Class calendar name taken - nothing renamed ");
    return;
  }
  const std::string calendarSource = ResolveName(oldCalendar);
  const std::string what = "renaming " + oldCalendar + " to " + newCalendar;
  RefuseReadOnly(calendarSource, what);
  const std::string classSource = ResolveName(chosen);
  RefuseRename(chosen, newName);
  if (!RecordRename(chosen, newName) || !RecordRename(oldCalendar, newCalendar)) return;
  // Noted until both files have moved, so a crash between the two moves
  // is mended at the next start.
  IntentFile note;
  if (int e = NoteClassRename(note, classSource, newName))
    FileRunTimeError(e, "noting the rename of " + chosen);
  RenameFile(chosen, newName);
  // A calendar that will not follow takes the class file back to its old
  // name before the error is reported.
  if (int e = RenameNoReplace(calendarSource, newCalendar)) {
    NotLanded(procedure_name::Rename, calendarSource, e);
    if (int back = RenameNoReplace(newName, classSource))
      FileRunTimeError(back, "renaming " + newName + " back to " + chosen);
    NotLanded(procedure_name::Rename, classSource, e);
    FileRunTimeError(e, what);
  }
  note.remove();
  Done(BaseName(chosen) + " and its calendar renamed " + BaseName(newName));
}

void EraseClass() {
  int grade = GradeLevelPicker(" Select Grade Level of Class to Erase ");
  if (grade == 0) return;
  std::string chosen = ClassPicker(ClassMask(grade), " Select Class to Erase ");
  if (chosen.empty()) return;
  HeldFile held;
  if (!held.hold(chosen)) return;
  if (!ConfirmErase(ShownName(chosen, 40) + " and its calendar")) return;
  const std::string calendar = ClassCalendarName(chosen);
  // Refused before anything is backed up or journalled.
  RefuseReadOnly(ResolveName(chosen), "erasing " + chosen);
  RefuseReadOnly(ResolveName(calendar), "erasing " + calendar);
  if (!RecordErase({chosen, calendar})) return;
  EraseFile(chosen);
  EraseFile(calendar);
  Done(BaseName(chosen) + " and its calendar erased");
}

void RenameCalendar() {
  ClearScreen();
  TitleBox(" Select calendar to Rename - Press ESC to QUIT");
  const std::string here = WorkingDirectory();
  BrowseResult chosen = BrowseFiles("*.CAL");
  ReturnToDirectory(here);
  if (!chosen.chosen) {
    NoFileSelected();
    return;
  }
  // Not from under another copy that is revising the calendar.
  HeldFile held;
  if (!held.hold(chosen.path)) return;
  ClearScreen();
  std::string newName = NewFileNameEntry("CAL");
  if (newName.empty()) return;
  RefuseRename(chosen.path, newName);
  if (!RecordRename(chosen.path, newName)) return;
  RenameFile(chosen.path, newName);
  Done(BaseName(chosen.path) + " renamed " + BaseName(newName));
}

void EraseCalendar() {
  ClearScreen();
  TitleBox(" Select calendar to Erase - Press ESC to QUIT ");
  BrowseResult chosen = BrowseFiles("*.CAL");
  if (!chosen.chosen) {
    NoFileSelected();
    return;
  }
  // Not from under another copy that is revising the calendar.
  HeldFile held;
  if (!held.hold(chosen.path)) return;
  if (!ConfirmErase(ShownName(chosen.path, 60))) return;
  RefuseReadOnly(ResolveName(chosen.path), "erasing " + chosen.path);
  if (!RecordErase({chosen.path})) return;
  EraseFile(chosen.path);
  Done(BaseName(chosen.path) + " erased");
}

}  // namespace rq

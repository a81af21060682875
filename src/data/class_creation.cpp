// Create Empty Class: a master calendar and a grade level chosen, then as
// many classes as the user names, each with its own copy of the calendar.
#include <sys/stat.h>
#include <unistd.h>

#include "data/calendar_file.h"
#include "data/class_file.h"
#include "data/file_procedures.h"
#include "data/new_file_name.h"
#include "platform/file_names.h"
#include "platform/file_reading.h"
#include "platform/file_replace.h"
#include "platform/folders.h"
#include "ui/colours.h"
#include "ui/draw.h"
#include "ui/file_browser.h"
#include "ui/pickers.h"
#include "ui/tables.h"

namespace rq {

namespace {

bool sameFile(const std::string& a, const std::string& b) {
  struct stat sa{}, sb{};
  if (::stat(a.c_str(), &sa) != 0 || ::stat(b.c_str(), &sb) != 0) return false;
  return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

// The class calendar as a byte-for-byte copy of the master calendar,
// replaced atomically so a failed copy leaves no half file.
bool copyCalendar(const std::string& from, const std::string& to) {
  if (sameFile(resolveName(from), resolveName(to))) return false;
  std::string bytes;
  if (!fileExists(from) || !readWholeFile(from, bytes, kCalendarFileBytes)) return false;
  return replaceFile(to, bytes) == 0;
}

// A class file that cannot be written takes its new class calendar back,
// so both files are made or neither: the calendar that stood under that name
// before is put back, or the copy removed.
void undoCalendarCopy(const std::string& calendarName, bool existed, const std::string& before) {
  if (existed)
    replaceFile(calendarName, before);
  else
    ::unlink(resolveName(calendarName).c_str());
}

// Every slot starts with the calendar's codes; an entry without a code
// adds nothing, so later codes move up.
std::string calendarCodes() {
  std::string codes;
  for (int i = 1; i <= kCalendarEntries; ++i) codes += SchoolCalendar()[i].code.str();
  return codes;
}

void calendarTitle() {
  drawBox(10, 1, 70, 3, Frame::Double, helpAttr());
  writeCentredIn(10, 70, 2, " Select Calendar to Apply to new Class - Press ESC to QUIT",
                 helpAttr());
}

}  // namespace

void CreateEmptyClass() {
  const std::string here = workingDirectory();
  for (;;) {
    clearScreen();
    calendarTitle();
    BrowseResult chosen = browseFiles("*.CAL");
    returnToDirectory(here);
    if (!chosen.chosen) {
      clearScreen();
      message(31, 12, " No file selected ");
      return;
    }
    // A typed name that does not exist: back to the calendar choice rather
    // than on to a copy that cannot succeed.
    if (!ReadCalendar(chosen.path)) continue;

    int grade = gradeLevelPicker(" Select Grade Level of New Class ");
    if (grade == 0) continue;
    clearScreen();
    const std::string extension = GradeLevelTable[static_cast<size_t>(grade - 1)].code;

    for (;;) {
      std::string className = NewFileNameEntry(extension);
      if (className.empty()) break;
      std::string calendarName = ClassCalendarName(className);
      BlankRoster();
      std::string calendarBefore;
      const bool calendarExisted = readExistingFile(calendarName, calendarBefore, kCalendarFileBytes);
      if (!copyCalendar(chosen.path, calendarName)) {
        clearScreen();
        message(22, 12, " Creation of Class Calendar Failed");
        clearScreen();
        message(14, 12, " Possible causes are write protected or full disk ");
        return;
      }
      std::string codes = calendarCodes();
      ClassRosterTable& roster = ClassRoster();
      roster.RecordCount = kRosterSlots;
      for (StudentRecord& r : roster.slots) r.dayCodes.set(codes);
      clearScreen();
      if (WriteClass(className) != 0)
        undoCalendarCopy(calendarName, calendarExisted, calendarBefore);
    }
  }
}

}  // namespace rq

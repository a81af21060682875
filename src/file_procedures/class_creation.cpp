// Create Empty Class: a master calendar and a grade level chosen, then as
// many classes as the user names, each with its own copy of the calendar.
#include "data/calendar_file.h"
#include "data/class_file.h"
#include "file_procedures/data_file_dialogue.h"
#include "file_procedures/file_procedures.h"
#include "file_procedures/new_file_name.h"
#include "platform/files/file_names.h"
#include "platform/files/file_reading.h"
#include "platform/files/replacing_save.h"
#include "platform/files/file_stamp.h"
#include "platform/files/file_system.h"
#include "platform/files/folders.h"
#include "records/record_change.h"
#include "ui/colours.h"
#include "ui/draw.h"
#include "ui/file_browser.h"
#include "ui/pickers.h"
#include "data/grade_levels.h"

namespace rq {

namespace {

// The class calendar as a byte-for-byte copy of the master calendar,
// replaced atomically so a failed copy leaves no half file.
bool CopyCalendar(const std::string& from, const std::string& to) {
  if (SameFile(from, to)) return false;
  std::string bytes;
  if (!FileExists(from) || !ReadWholeFile(from, bytes, kCalendarFileBytes)) return false;
  return ReplaceFile(to, bytes) == 0;
}

// A class file that cannot be written takes its new class calendar back,
// so both files are made or neither: the calendar that stood under that name
// before is put back, or the copy removed. Only while it is still the copy
// made here: another user who made the class meanwhile wrote its own.
void UndoCalendarCopy(const std::string& calendarName, bool existed, const std::string& before,
                      const FileStamp& copied) {
  // Best effort: the class file's own failure is what the user is told.
  if (existed)
    (void)ReplaceFile(calendarName, before, &copied);
  else if (StampOf(calendarName) == copied)
    (void)RemoveFile(ResolveName(calendarName));
}

// Every slot starts with the calendar's codes; an entry without a code
// adds nothing, so later codes move up.
std::string CalendarCodes(const SchoolCalendarTable& calendar) {
  std::string codes;
  for (int i = 1; i <= kCalendarEntries; ++i) codes += calendar[i].code.str();
  return codes;
}

void CalendarTitle() {
  DrawBox(10, 1, 70, 3, Frame::Double, HelpAttr());
  WriteCentredIn(10, 70, 2, " Select Calendar to Apply to new Class - Press ESC to QUIT",
                 HelpAttr());
}

}  // namespace

void CreateEmptyClass() {
  const std::string here = WorkingDirectory();
  for (;;) {
    ClearScreen();
    CalendarTitle();
    BrowseResult chosen = BrowseFiles("*.CAL");
    ReturnToDirectory(here);
    if (!chosen.chosen) {
      ClearScreen();
      Message(31, 12, " No file selected ");
      return;
    }
    // A typed name that does not exist: back to the calendar choice rather
    // than on to a copy that cannot succeed.
    SchoolCalendarTable calendar;
    if (!ReadCalendar(chosen.path, calendar)) continue;

    int grade = GradeLevelPicker(" Select Grade Level of New Class ");
    if (grade == 0) continue;
    ClearScreen();
    const std::string extension = GradeLevelOf(grade).code;

    for (;;) {
      std::string className = NewFileNameEntry(extension);
      if (className.empty()) break;
      std::string calendarName = ClassCalendarName(className);
      std::string calendarBefore;
      const bool calendarExisted = ReadExistingFile(calendarName, calendarBefore, kCalendarFileBytes);
      // A class calendar of that name from before is replaced: it goes into
      // the day's backup folder first.
      const Change calendarChange{procedure_name::ClassCreation, calendarName,
                                  {WholeFileLine(BaseName(chosen.path), BaseName(NewFileName(calendarName)))}};
      if (!RecordChangeOrSay(calendarChange)) return;
      if (!CopyCalendar(chosen.path, calendarName)) {
        RecordNotLanded(calendarChange, "the calendar was not copied");
        ClearScreen();
        Message(22, 12, " Creation of Class Calendar Failed");
        ClearScreen();
        Message(14, 12, " Possible causes are write protected or full disk ");
        return;
      }
      const FileStamp copied = StampOf(calendarName);
      const std::string codes = CalendarCodes(calendar);
      ClassRosterTable roster;
      BlankRoster(roster);
      roster.RecordCount = kRosterSlots;
      for (StudentRecord& r : roster.slots) r.dayCodes.set(codes);
      ClearScreen();
      // The name was free when it was typed; a class another user made
      // under it since is not written over.
      const FileStamp noClass{};
      if (WriteClass(className, roster, procedure_name::ClassCreation, {WholeFileLine("", BaseName(className))},
                     &noClass) != 0) {
        // The calendar goes back with the class that was not made.
        UndoCalendarCopy(calendarName, calendarExisted, calendarBefore, copied);
        RecordNotLanded(calendarChange, "its class file was not written");
      }
    }
  }
}

}  // namespace rq

#include <string>
#include <vector>

#include "attendance/attendance_procedures.h"
#include "attendance/class_month.h"
#include "attendance/class_month_screen.h"
#include "attendance/class_procedure_steps.h"
#include "attendance/class_step.h"
#include "attendance/grid_screen.h"
#include "data/calendar_file.h"
#include "data/class_file.h"
#include "data/month_names.h"
#include "file_procedures/data_file_dialogue.h"
#include "platform/console/console.h"
#include "platform/files/file_names.h"
#include "platform/console/keys.h"
#include "records/change_lines.h"
#include "records/record_change.h"
#include "ui/colours.h"
#include "ui/draw.h"
#include "ui/notice.h"
#include "ui/pickers.h"

namespace rq {

namespace {

constexpr int kWholeClassKey = key::F2;
constexpr const char* kWholeClassHint = " F2 - the whole class on one screen ";
constexpr int kHintRow = 21;

// The next student after slot, or slot itself when none follows.
int NextStudent(const ClassRosterTable& roster, int slot) {
  for (int s = slot + 1; s <= kRosterSlots; ++s)
    if (roster[s].inUse()) return s;
  return slot;
}

// What a save tells on the next screen, without a key of its own.
void TellSaved(const ChosenClass& chosen, SaveResult saved, size_t daysChanged) {
  if (saved != SaveResult::Saved) return;
  NoticeAtNextKey(kNoticeRow, " " + BaseName(chosen.file()) + " saved: " + std::to_string(daysChanged) +
                                  (daysChanged == 1 ? " day changed " : " days changed "));
}

// The whole class's month on one screen, saved as one change on End.
void UpdateWholeClass(ChosenClass& chosen, const SchoolCalendarTable& calendar, MonthRange range,
                      int month) {
  ClassMonth rows = ClassMonthOf(chosen.roster(), range);
  if (rows.slots.empty()) {
    MessageCentred(" No student in this class ");
    return;
  }
  const std::string title = " " + BaseName(chosen.file()) + " - " + MonthNames[static_cast<size_t>(month - 1)] +
                            " - the whole class ";
  if (RunClassMonth(rows, chosen.roster(), calendar, range, title) == key::End) {
    const std::vector<JournalLine> lines = SaveClassMonth(rows, chosen.roster(), range, calendar);
    TellSaved(chosen, chosen.write(procedure_name::WeeklyUpdate, lines), lines.size());
  } else {
    ClearScreen();
    Message(30, 12, " Changes not written to disk! ");
  }
}

// The students of one class and month: pick a student, run the grid, save
// or drop it, and read the class again before the next pick, until Esc at
// the student picker. After a save the picker stands on the next student.
AfterClass UpdateStudents(ChosenClass& chosen, const SchoolCalendarTable& calendar, MonthRange range,
                          int month) {
  int start = 1;
  for (;;) {
    WriteCentred(kHintRow, kWholeClassHint, StandardAttr());
    const PickResult pick = PickStudent(PickListLines(chosen.roster()),
                                        " Select Student to Update Attendance For ", start, kWholeClassKey);
    start = 1;
    if (pick.lastKey == kWholeClassKey) {
      UpdateWholeClass(chosen, calendar, range, month);
    } else if (!pick.chosen()) {
      return AfterClass::PickAnother;
    } else {
      const int slot = pick.item;
      StudentRecord& student = chosen.roster()[slot];
      // Codes typed into an empty slot would wait there for the next student
      // entered into it.
      if (!student.inUse()) {
        MessageCentred(" No student in this slot ");
        continue;
      }
      std::string grid;
      if (RunGrid(student, calendar, range, grid) == key::End) {
        const StudentRecord before = student;
        ApplyGridSave(student, range, grid);
        const std::vector<JournalLine> lines = StudentChangeLines(slot, before, student, calendar);
        const SaveResult saved = chosen.write(procedure_name::WeeklyUpdate, lines);
        TellSaved(chosen, saved, lines.size());
        if (saved == SaveResult::Saved) start = NextStudent(chosen.roster(), slot);
      } else {
        ClearScreen();
        Message(30, 12, " Changes not written to disk! ");
      }
    }
    ReadClassResult read = chosen.read();
    if (read == ReadClassResult::NotFound) return AfterClass::PickAnother;
    if (read == ReadClassResult::Incomplete) return AfterClass::EndProcedure;
  }
}

}  // namespace

void NormalUpdate() {
  for (;;) {
    ClearScreen();
    EscBox(" Press ESC to QUIT ");
    PickResult month = MonthPicker("Update attendance for which month");
    if (!month.chosen()) return;

    SchoolCalendarTable calendar;
    MonthRange range;
    ClassStep step;
    step.texts = {" Select Grade Level Of Class for Update ", " Select Class to Edit ", 27,
                  " Corrupt File - Aborting Process "};
    // The month's days come from the class's own calendar, read before the
    // class itself.
    step.beforeRead = [&](const std::string& classFile) {
      if (!ReadCalendar(ClassCalendarName(classFile), calendar)) return false;
      range = MonthRangeOf(calendar, MonthText(month.item));
      if (range.empty()) {
        MessageCentred(" No school days found for this month ");
        return false;
      }
      return true;
    };
    ClassStepEnd end =
        RunClassStep(step, [&](ChosenClass& chosen) { return UpdateStudents(chosen, calendar, range, month.item); });
    if (end == ClassStepEnd::Ended) return;
  }
}

}  // namespace rq

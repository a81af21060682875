#include <string>
#include <vector>

#include "attendance/attendance_procedures.h"
#include "attendance/class_procedure_steps.h"
#include "attendance/class_step.h"
#include "attendance/grid_screen.h"
#include "data/calendar_file.h"
#include "data/class_file.h"
#include "data/month_names.h"
#include "file_procedures/data_file_dialogue.h"
#include "platform/keys.h"
#include "records/change_lines.h"
#include "records/record_change.h"
#include "ui/draw.h"
#include "ui/pickers.h"

namespace rq {

namespace {

// The students of one class and month: pick a student, run the grid, save
// or drop it, and read the class again before the next pick, until Esc at
// the student picker.
AfterClass UpdateStudents(ChosenClass& chosen, const SchoolCalendarTable& calendar,
                          MonthRange range) {
  for (;;) {
    int slot = StudentPicker(PickListLines(chosen.roster()),
                             " Select Student to Update Attendance For ");
    if (slot == 0) return AfterClass::PickAnother;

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
      chosen.write(procedure_name::WeeklyUpdate, StudentChangeLines(slot, before, student, calendar));
    } else {
      ClearScreen();
      Message(30, 12, " Changes not written to disk! ");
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
        RunClassStep(step, [&](ChosenClass& chosen) { return UpdateStudents(chosen, calendar, range); });
    if (end == ClassStepEnd::Ended) return;
  }
}

}  // namespace rq

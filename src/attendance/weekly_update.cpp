#include <string>
#include <vector>

#include "attendance/attendance_procedures.h"
#include "attendance/class_procedure_steps.h"
#include "attendance/grid_screen.h"
#include "data/calendar_file.h"
#include "data/class_file.h"
#include "platform/keys.h"
#include "ui/draw.h"
#include "ui/pickers.h"
#include "ui/tables.h"

namespace rq {

namespace {

enum class StudentsEnd { BackToClass, Abort };

// Steps 5 to 9 for one class and month: read the class, pick a student, run
// the grid, again and again until Esc at the student picker.
StudentsEnd updateStudents(const std::string& classFile, MonthRange range) {
  for (;;) {
    ClassRead read = ReadClassOrAbort(classFile, 27, " Corrupt File - Aborting Process ");
    if (read == ClassRead::Missing) return StudentsEnd::BackToClass;
    if (read == ClassRead::Corrupt) return StudentsEnd::Abort;
    int slot = studentPicker(PickListLines(ClassRoster()),
                             " Select Student to Update Attendance For ");
    if (slot == 0) return StudentsEnd::BackToClass;

    StudentRecord& student = ClassRoster()[slot];
    std::string grid;
    if (RunGrid(student, SchoolCalendar(), range, grid) == key::End) {
      ApplyGridSave(student, range, grid);
      WriteClass(classFile);
    } else {
      clearScreen();
      message(30, 12, " Changes not written to disk! ");
    }
  }
}

}  // namespace

void NormalUpdate() {
  for (;;) {
    clearScreen();
    escBox(" Press ESC to QUIT ");
    PickResult month = monthPicker("Update attendance for which month");
    if (!month.chosen()) return;
    for (;;) {
      int grade = gradeLevelPicker(" Select Grade Level Of Class for Update ");
      if (grade == 0) break;
      for (;;) {
        std::string classFile =
            classPicker(ClassMask(grade), " Select Class to Edit ");
        if (classFile.empty()) break;
        // A calendar that is missing leaves the table of another class in
        // memory: never take its days for this class.
        if (!ReadCalendar(ClassCalendarName(classFile))) continue;
        MonthRange range = MonthRangeOf(monthText(month.item));
        if (range.empty()) {
          messageCentred(" No school days found for this month ");
          continue;
        }
        if (updateStudents(classFile, range) == StudentsEnd::Abort) return;
      }
    }
  }
}

}  // namespace rq

/*
 * Changes one student whose class file and slot are already known, without a picker. Both
 * functions hold the class, read it, run the screen, and on End compare the record before and
 * after for the journal before writing the whole roster back.
 */
#include "attendance/one_student.h"

#include <vector>

#include "attendance/class_step.h"
#include "attendance/grid_screen.h"
#include "attendance/roster_sort.h"
#include "attendance/student_form.h"
#include "data/calendar_file.h"
#include "data/month_names.h"
#include "file_procedures/data_file_dialogue.h"
#include "platform/console/keys.h"
#include "records/change_lines.h"
#include "records/record_change.h"
#include "ui/draw.h"

namespace rq {

namespace {

// Lives as long as the program, which ChosenClass needs because it keeps only a reference to its
// texts.
const ClassStepTexts kTexts = {"", "", 27, " Corrupt File - Aborting Process "};

}  // namespace

void UpdateStudentMonth(const std::string& classFile, int slot, int month) {
  ChosenClass chosen(classFile, kTexts, ClassUse::Change);
  if (!chosen.hold()) return;
  SchoolCalendarTable calendar;
  if (!ReadCalendar(ClassCalendarName(classFile), calendar)) return;
  const MonthRange range = MonthRangeOf(calendar, MonthText(month));
  // RunGrid must not be given an empty range, so this is settled before the class is read.
  if (range.empty()) {
    MessageCentred(" No school days found for this month ");
    return;
  }
  if (chosen.read() != ReadClassResult::Read) return;
  StudentRecord& student = chosen.roster()[slot];
  std::string grid;
  if (RunGrid(student, calendar, range, grid) == key::End) {
    // Copied before the grid is applied: student refers into the roster, and afterwards the old
    // codes would be gone.
    const StudentRecord before = student;
    ApplyGridSave(student, range, grid);
    chosen.write(procedure_name::WeeklyUpdate, StudentChangeLines(slot, before, student, calendar));
  } else {
    ClearScreen();
    Message(30, 12, " Changes not written to disk! ");
  }
}

int EditStudentOf(const std::string& classFile, int slot) {
  ChosenClass chosen(classFile, kTexts, ClassUse::Change);
  if (!chosen.hold() || chosen.read() != ReadClassResult::Read) return 0;
  std::vector<FormField> fields = StudentFormFields(chosen.roster()[slot]);
  const std::string heading = StudentFormHeading(classFile, slot, chosen.roster()[slot]);
  if (EditStudentForm(fields, heading) != key::End) return slot;
  const StudentRecord before = chosen.roster()[slot];
  StoreStudentForm(fields, chosen.roster()[slot]);
  // A copy, not a reference, because the sort moves records between slots. It is looked for by its
  // whole content, so of two equal records the lower slot is returned.
  const StudentRecord after = chosen.roster()[slot];
  // Built before the sort, while slot still names this student.
  const std::vector<JournalLine> lines =
      StudentChangeLines(slot, before, after, SchoolCalendarTable{});
  SortRoster(chosen.roster());
  // Without a save the file keeps its old order, so the old slot still holds.
  if (chosen.write(procedure_name::StudentData, lines) != SaveResult::Saved) return slot;
  // The sort may have moved the student; he is the record just written.
  for (int s = 1; s <= kRosterSlots; ++s)
    if (chosen.roster()[s] == after) return s;
  return slot;
}

}  // namespace rq

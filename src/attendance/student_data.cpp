#include <string>
#include <vector>

#include "attendance/attendance_procedures.h"
#include "attendance/class_procedure_steps.h"
#include "attendance/class_step.h"
#include "attendance/roster_sort.h"
#include "attendance/student_form.h"
#include "data/class_file.h"
#include "platform/files/file_names.h"
#include "platform/console/keys.h"
#include "records/change_lines.h"
#include "records/record_change.h"
#include "ui/draw.h"
#include "ui/notice.h"
#include "ui/pickers.h"

namespace rq {

namespace {

// Where the picker stands after a save: on the student just saved, where
// the sort has put him, or, after a new student, on the next empty slot,
// so Down and Enter never open a student the clerk did not mean.
int SlotAfterSave(const ClassRosterTable& roster, const StudentRecord& saved, bool wasNew) {
  for (int slot = 1; slot <= kRosterSlots; ++slot) {
    const bool here = wasNew ? !roster[slot].inUse() : roster[slot] == saved;
    if (here) return slot;
  }
  return 1;
}

}  // namespace

void UpdateStudentData() {
  ClassStep step;
  step.texts = {" Select Grade Level of Class to Edit ", " Select Class to Edit ", 22,
                " Corrupt File - Process Aborting "};
  RunClassStep(step, [](ChosenClass& chosen) {
    int start = 1;
    for (;;) {
      ClearScreen();
      const PickResult pick =
          PickStudent(PickListLines(chosen.roster()), " Select Student to Update Data For ", start);
      start = 1;
      if (!pick.chosen()) return AfterClass::PickAnother;
      const int slot = pick.item;
      std::vector<FormField> fields = StudentFormFields(chosen.roster()[slot]);
      const std::string heading = StudentFormHeading(chosen.file(), slot, chosen.roster()[slot]);
      if (EditStudentForm(fields, heading) != key::End) continue;
      const StudentRecord before = chosen.roster()[slot];
      StoreStudentForm(fields, chosen.roster()[slot]);
      const StudentRecord after = chosen.roster()[slot];
      SortRoster(chosen.roster());
      // The lines name the slot the sort gave the student, the one the file
      // holds him in; his day codes are not changed here.
      const int savedSlot = after.inUse() ? SlotAfterSave(chosen.roster(), after, false) : slot;
      const std::vector<JournalLine> lines = StudentChangeLines(savedSlot, before, after, SchoolCalendarTable{});
      // The roster of a file someone else replaced is no longer the class:
      // read what is there now.
      const SaveResult result = chosen.write(procedure_name::StudentData, lines);
      if (result == SaveResult::ChangedOnDisk) {
        ReadClassResult read = chosen.read();
        if (read == ReadClassResult::NotFound) return AfterClass::PickAnother;
        if (read == ReadClassResult::Incomplete) return AfterClass::EndProcedure;
      }
      if (result == SaveResult::Saved) {
        start = SlotAfterSave(chosen.roster(), after, !before.inUse());
        std::string name = PickListLine(after);
        name.erase(name.find_last_not_of(' ') + 1);
        NoticeAtNextKey(kNoticeRow, " " + BaseName(chosen.file()) + " saved: " + name + " ");
      }
    }
  });
}

}  // namespace rq

#include <string>
#include <vector>

#include "attendance/attendance_procedures.h"
#include "attendance/class_procedure_steps.h"
#include "attendance/class_step.h"
#include "attendance/roster_sort.h"
#include "attendance/student_form.h"
#include "data/class_file.h"
#include "platform/keys.h"
#include "records/change_lines.h"
#include "records/record_change.h"
#include "ui/draw.h"
#include "ui/pickers.h"

namespace rq {

void UpdateStudentData() {
  ClassStep step;
  step.texts = {" Select Grade Level of Class to Edit ", " Select Class to Edit ", 22,
                " Corrupt File - Process Aborting "};
  RunClassStep(step, [](ChosenClass& chosen) {
    for (;;) {
      ClearScreen();
      int slot = StudentPicker(PickListLines(chosen.roster()), " Select Student to Update Data For ");
      if (slot == 0) return AfterClass::PickAnother;
      std::vector<FormField> fields = StudentFormFields(chosen.roster()[slot]);
      if (EditStudentForm(fields) != key::End) continue;
      const StudentRecord before = chosen.roster()[slot];
      StoreStudentForm(fields, chosen.roster()[slot]);
      // The lines name the slot the student was edited in, before the sort
      // moves him; his day codes are not changed here.
      const std::vector<JournalLine> lines =
          StudentChangeLines(slot, before, chosen.roster()[slot], SchoolCalendarTable{});
      SortRoster(chosen.roster());
      // The roster of a file someone else replaced is no longer the class:
      // read what is there now.
      if (chosen.write(procedure_name::StudentData, lines) == SaveResult::ChangedOnDisk) {
        ReadClassResult read = chosen.read();
        if (read == ReadClassResult::NotFound) return AfterClass::PickAnother;
        if (read == ReadClassResult::Incomplete) return AfterClass::EndProcedure;
      }
    }
  });
}

}  // namespace rq

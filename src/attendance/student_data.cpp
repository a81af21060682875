#include <string>
#include <vector>

#include "attendance/attendance_procedures.h"
#include "attendance/class_procedure_steps.h"
#include "attendance/roster_sort.h"
#include "attendance/student_form.h"
#include "data/class_file.h"
#include "platform/keys.h"
#include "ui/draw.h"
#include "ui/pickers.h"

namespace rq {

void UpdateStudentData() {
  for (;;) {
    int grade = gradeLevelPicker(" Select Grade Level of Class to Edit ");
    if (grade == 0) return;
    for (;;) {
      std::string classFile = classPicker(ClassMask(grade), " Select Class to Edit ");
      if (classFile.empty()) break;
      ClassRead read = ReadClassOrAbort(classFile, 22, " Corrupt File - Process Aborting ");
      if (read == ClassRead::Missing) continue;
      if (read == ClassRead::Corrupt) return;
      for (;;) {
        clearScreen();
        int slot = studentPicker(PickListLines(ClassRoster()),
                                 " Select Student to Update Data For ");
        if (slot == 0) break;
        std::vector<FormField> fields = StudentFormFields(ClassRoster()[slot]);
        if (EditStudentForm(fields) != key::End) continue;
        StoreStudentForm(fields, ClassRoster()[slot]);
        SortRoster(ClassRoster());
        WriteClass(classFile);
      }
    }
  }
}

}  // namespace rq

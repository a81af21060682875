#include <string>
#include <vector>

#include "attendance/attendance_procedures.h"
#include "attendance/class_procedure_steps.h"
#include "attendance/transfer_rules.h"
#include "data/calendar_file.h"
#include "data/class_file.h"
#include "platform/keys.h"
#include "ui/colours.h"
#include "ui/draw.h"
#include "ui/field_reader.h"
#include "ui/list_picker.h"
#include "ui/pickers.h"

namespace rq {

namespace {

std::vector<std::string> dayList(const SchoolCalendarTable& calendar) {
  std::vector<std::string> days;
  for (int i = 1; i <= kLastTransferDay; ++i) {
    std::string date = calendar[i].dateText();
    date.resize(8, ' ');
    days.push_back(date);
  }
  return days;
}

// The day of attendance, 1 to 254, or 0 on Esc.
int pickDay(int direction) {
  clearScreen();
  titleBox(direction == 0 ? " Select FIRST Day of Attendance "
                          : " Select LAST Day of Attendance ");
  writeCentred(24, " Press ESC to QUIT ", errorAttr());
  ListPickerLayout layout;
  layout.firstRow = 5;
  layout.visibleRows = 17;
  PickResult r = pickFromList(dayList(SchoolCalendar()), layout);
  return r.chosen() ? r.item : 0;
}

}  // namespace

void TransferStudent(int direction) {
  int grade = gradeLevelPicker(" Select Grade Level Of Transfer Student ");
  if (grade == 0) return;
  for (;;) {
    std::string classFile = classPicker(ClassMask(grade), " Select Class With Transfer Student ");
    if (classFile.empty()) return;
    ClassRead read = ReadClassOrAbort(classFile, 23, " Corrupt File - Process Aborting ");
    if (read == ClassRead::Missing) continue;
    if (read == ClassRead::Corrupt) return;
    int slot = studentPicker(PickListLines(ClassRoster()), " Select Transfering Student ");
    if (slot == 0) return;
    // Without its calendar there is no day list and no codes to restart from.
    if (!ReadCalendar(ClassCalendarName(classFile))) continue;

    clearScreen();
    YesNoResult within = readYesNo(19, 12, "Is this transfer within the district? ", true);
    if (within.lastKey == key::Esc) return;
    char code = TransferCode(direction, within.yes);

    int d = pickDay(direction);
    if (d == 0) return;
    clearScreen();
    StudentRecord& student = ClassRoster()[slot];
    if (direction == 0)
      TransferIn(student, SchoolCalendar(), d, code);
    else
      TransferOut(student, d, code);

    if (WriteClass(classFile) != 0) {
      message(27, 12, " Corrupt File - Process Aborting ");
      return;
    }
  }
}

}  // namespace rq

#include <string>
#include <vector>

#include "attendance/attendance_procedures.h"
#include "attendance/class_procedure_steps.h"
#include "attendance/class_step.h"
#include "attendance/transfer_rules.h"
#include "data/calendar_file.h"
#include "data/class_file.h"
#include "file_procedures/data_file_dialogue.h"
#include "platform/console/keys.h"
#include "platform/files/file_names.h"
#include "records/change_lines.h"
#include "records/record_change.h"
#include "ui/draw.h"
#include "ui/field_reader.h"
#include "ui/notice.h"
#include "ui/pickers.h"

namespace rq {

namespace {

// The day of attendance, 1 to 254, or 0 on Esc.
int PickDay(TransferDirection direction, const SchoolCalendarTable& calendar) {
  ClearScreen();
  return DayPicker(direction == TransferDirection::In ? " Select FIRST Day of Attendance "
                                                      : " Select LAST Day of Attendance ",
                   DayList(calendar));
}

// The question before anything is written: the student, the direction and
// the day, so a reflex Enter at the day list cannot rewrite a year of codes.
// "N" is offered; Esc is no.
bool ConfirmTransfer(const StudentRecord& student, TransferDirection direction,
                     const SchoolCalendarTable& calendar, int d) {
  std::string name = PickListLine(student);
  name.erase(name.find_last_not_of(' ') + 1);
  std::string day = calendar[d].dateText();
  if (day.empty()) day = "day " + std::to_string(d);
  const std::string question =
      "Transfer " + name +
      (direction == TransferDirection::In ? " in, first day " : " out, last day ") + day + "? ";
  ClearScreen();
  // Centred with its one-letter field.
  YesNoResult r = ReadYesNo(CentredColumn(question.size() + 1), 12, question, Offered::No);
  return r.yes && r.lastKey != key::Esc;
}

// One transfer of a student of the chosen class; back to the class picker
// for the next, so several transfers of one grade level go in a row.
AfterClass TransferOne(ChosenClass& chosen, TransferDirection direction) {
  int slot = StudentPicker(PickListLines(chosen.roster()), " Select Transfering Student ");
  if (slot == 0) return AfterClass::EndProcedure;
  // Without its calendar there is no day list and no codes to restart from.
  SchoolCalendarTable calendar;
  if (!ReadCalendar(ClassCalendarName(chosen.file()), calendar)) return AfterClass::PickAnother;

  ClearScreen();
  YesNoResult within = ReadYesNo(19, 12, "Is this transfer within the district? ", Offered::Yes);
  if (within.lastKey == key::Esc) return AfterClass::EndProcedure;
  char code = TransferCode(
      direction, within.yes ? TransferScope::WithinDistrict : TransferScope::OutsideDistrict);

  int d = PickDay(direction, calendar);
  if (d == 0) return AfterClass::EndProcedure;
  StudentRecord& student = chosen.roster()[slot];
  if (!ConfirmTransfer(student, direction, calendar, d)) return AfterClass::PickAnother;
  ClearScreen();
  const StudentRecord before = student;
  if (direction == TransferDirection::In)
    TransferIn(student, calendar, d, code);
  else
    TransferOut(student, d, code);

  const char* procedure =
      direction == TransferDirection::In ? procedure_name::TransferIn : procedure_name::TransferOut;
  // One line from the first day it changed to the last: a transfer out in
  // autumn rewrites the rest of the year.
  switch (chosen.write(procedure, StudentChangeLines(slot, before, student, calendar, DayLines::OneRange))) {
    case SaveResult::Saved: {
      std::string name = PickListLine(student);
      name.erase(name.find_last_not_of(' ') + 1);
      NoticeAtNextKey(kNoticeRow, " " + BaseName(chosen.file()) + ": " + name +
                                      (direction == TransferDirection::In ? " transferred in from "
                                                                          : " transferred out after ") +
                                      calendar[d].dateText() + " ");
      break;
    }
    case SaveResult::Failed:
      Message(27, 12, " Corrupt File - Process Aborting ");
      return AfterClass::EndProcedure;
    // Its message said nothing changed; the next pick reads the file anew.
    case SaveResult::ChangedOnDisk: break;
  }
  return AfterClass::PickAnother;
}

}  // namespace

void TransferStudent(TransferDirection direction) {
  ClassStep step;
  step.texts = {" Select Grade Level Of Transfer Student ", " Select Class With Transfer Student ",
                23, " Corrupt File - Process Aborting "};
  step.gradeOnce = true;
  RunClassStep(step, [&](ChosenClass& chosen) { return TransferOne(chosen, direction); });
}

}  // namespace rq

/*
 * Lays out identical classes, changes them round by round, and predicts the journal text each
 * change leaves. Names, dates and codes derive from the class or round number alone, so separate
 * runs make the same changes and can be compared. The expected text and the change itself are
 * computed separately, so their date and code formulas must stay in step.
 */
#include "reliability/child/class_versions.h"

#include <cstdlib>

#include "calendar/calendar_procedures.h"
#include "calendar/dates.h"
#include "calendar/weekday_calendar.h"
#include "data/calendar_file.h"
#include "data/class_file.h"
#include "file_procedures/data_file_dialogue.h"
#include "platform/files/replacing_save.h"
#include "records/change_lines.h"
#include "records/record_change.h"

namespace rq::reliability {

std::string ClassName(int i) {
  return "CLASS" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".GR1";
}

void LayDistrict(const std::string& dir) {
  SchoolCalendarTable cal = WeekdaysFrom(DayNumberOfDate(2026, 8, 24));
  std::string calBytes = EncodeCalendar(cal);
  StudentRecord s{};
  // RoundLineText expects this name as the old value in even rounds, so change both together.
  s.firstName.set("ANN");
  s.lastName.set("ADAMS");
  s.sex.set("F");
  s.attendanceCode.set("N");
  s.dayCodes.set(std::string(254, ' '));
  std::string classBytes;
  for (int slot = 0; slot < kRosterSlots; ++slot) classBytes += EncodeStudent(s);
  for (int i = 1; i <= kClasses; ++i) {
    if (ReplaceFile(dir + "/" + ClassName(i), classBytes) != 0 ||
        ReplaceFile(dir + "/" + ClassCalendarName(ClassName(i)), calBytes) != 0)
      std::abort();  // no district to storm
  }
}

std::string RoundLineText(int round) {
  if (round % 2 == 0) return ",first name,,ANN,ROUND" + std::to_string(round) + "\r\n";
  return ",day codes," + IsoDateOf(DayNumberOfDate(2026, 9, 1 + round % 20)) + "/" +
         IsoDateOf(DayNumberOfDate(2026, 9, 2 + round % 20)) + ",";
}

// Dates repeat every 20 rounds, so the ending tells such rounds apart: 1 and 21 both cover
// September 2 and 3, but end in CC and DD.
std::string RoundLineEnd(int round) {
  if (round % 2 == 0) return RoundLineText(round);
  static const char codes[] = {'S', 'C', 'W', 'D', 'E', ' '};
  return "," + std::string(2, codes[round % 6]) + "\r\n";
}

void ApplyRound(const std::string& classFile, int round) {
  if (round % 2 == 1) {
    static const char codes[] = {'S', 'C', 'W', 'D', 'E', ' '};
    // Two school days that move along with the round.
    std::string first = DateTextOf(DayNumberOfDate(2026, 9, 1 + round % 20));
    std::string last = DateTextOf(DayNumberOfDate(2026, 9, 2 + round % 20));
    // A round that fails leaves its class old, which the test allows.
    (void)UpdateClassDays(classFile, first, last, codes[round % 6]);
    return;
  }
  ClassRosterTable roster;
  (void)ReadClass(classFile, roster);
  // Slots count from 1; the remainder keeps the result within 1 to kRosterSlots.
  const int slot = 1 + round % kRosterSlots;
  // Copied before the edit, because StudentChangeLines needs both old and new values.
  const StudentRecord before = roster[slot];
  roster[slot].firstName.set("ROUND" + std::to_string(round));
  (void)WriteClass(classFile, roster, procedure_name::StudentData,
                   StudentChangeLines(slot, before, roster[slot], SchoolCalendarTable{}));
}

}  // namespace rq::reliability

#include "attendance/class_month.h"

#include "attendance/grid_screen.h"
#include "records/change_lines.h"

namespace rq {

ClassMonth ClassMonthOf(const ClassRosterTable& roster, MonthRange range) {
  ClassMonth month;
  // Codes typed into an empty slot would wait there for the next student
  // entered into it, so empty slots get no row.
  for (int slot = 1; slot <= kRosterSlots; ++slot) {
    if (!roster[slot].inUse()) continue;
    month.slots.push_back(slot);
    month.grids.push_back(GridTextOf(roster[slot], range));
  }
  return month;
}

std::vector<JournalLine> SaveClassMonth(const ClassMonth& month, ClassRosterTable& roster, MonthRange range,
                                        const SchoolCalendarTable& calendar) {
  std::vector<JournalLine> lines;
  for (size_t i = 0; i < month.slots.size(); ++i) {
    StudentRecord& student = roster[month.slots[i]];
    const StudentRecord before = student;
    ApplyGridSave(student, range, month.grids[i]);
    for (JournalLine& line : StudentChangeLines(month.slots[i], before, student, calendar))
      lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace rq

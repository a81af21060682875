// Small builders of classes and calendars for the attendance tests.
#pragma once
#include <string>

#include "calendar/dates.h"
#include "calendar/weekday_calendar.h"
#include "data/calendar_file.h"
#include "data/class_file.h"
#include "support/district.h"

namespace rq::test {

// 254 consecutive weekdays from Wednesday 1 September 1993, every code a
// space: September has 22 school days (entries 1-22), October 21 (23-43).
inline SchoolCalendarTable WeekdayCalendar() {
  return WeekdaysFrom(DayNumberOfDate(1993, 9, 1));
}

// A slot as a new class holds it: every field spaces, 254 space day codes.
inline StudentRecord NewClassSlot() {
  StudentRecord r = rq::BlankStudent();
  r.dayCodes = {};
  r.dayCodes.set(std::string(254, ' '));
  return r;
}

inline StudentRecord NamedStudent(const std::string& last, const std::string& first) {
  StudentRecord r = NewClassSlot();
  r.lastName.set(last);
  r.firstName.set(first);
  r.sex.set("M");
  return r;
}

// Fifty slots as a new class holds them.
inline ClassRosterTable NewClass() {
  ClassRosterTable c{};
  for (auto& s : c.slots) s = NewClassSlot();
  c.RecordCount = kRosterSlots;
  return c;
}

}  // namespace rq::test

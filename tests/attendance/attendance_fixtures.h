// Small builders of classes and calendars for the attendance tests.
#pragma once
#include <string>

#include "calendar/dates.h"
#include "data/calendar_file.h"
#include "data/class_file.h"

namespace rq::test {

// 254 consecutive weekdays from Wednesday 1 September 1993, every code a
// space: September has 22 school days (entries 1-22), October 21 (23-43).
inline SchoolCalendarTable WeekdayCalendar() {
  SchoolCalendarTable t{};
  DayNumber day = DayNumberOfDate(1993, 9, 1);
  for (int i = 1; i <= 254; ++i) {
    while (WeekdayOf(day) == 0 || WeekdayOf(day) == 6) ++day;
    t[i].date.set(DateTextOf(day));
    t[i].setCode(' ');
    ++day;
  }
  return t;
}

// A slot as a new class holds it: every field spaces, 254 space day codes.
inline StudentRecord BlankStudent() {
  StudentRecord r{};
  r.firstName.set(std::string(15, ' '));
  r.lastName.set(std::string(25, ' '));
  r.sex.set(" ");
  r.street.set(std::string(30, ' '));
  r.city.set(std::string(20, ' '));
  r.busRoute.set(std::string(25, ' '));
  r.phonePrefix.set("   ");
  r.phoneNumber.set("    ");
  r.attendanceCode.set(" ");
  r.parentName.set(std::string(20, ' '));
  r.dayCodes.set(std::string(254, ' '));
  return r;
}

inline StudentRecord NamedStudent(const std::string& last, const std::string& first) {
  StudentRecord r = BlankStudent();
  r.lastName.set(last);
  r.firstName.set(first);
  r.sex.set("M");
  return r;
}

inline ClassRosterTable BlankClass() {
  ClassRosterTable c{};
  for (auto& s : c.slots) s = BlankStudent();
  c.RecordCount = kRosterSlots;
  return c;
}

inline std::string ClassBytes(const ClassRosterTable& c) {
  std::string bytes;
  for (const auto& s : c.slots) bytes += EncodeStudent(s);
  return bytes;
}

inline ClassRosterTable ClassOfBytes(const std::string& bytes) {
  ClassRosterTable c{};
  for (int i = 0; i < kRosterSlots && (i + 1) * 410 <= static_cast<int>(bytes.size()); ++i)
    c.slots[static_cast<size_t>(i)] = DecodeStudent(bytes.data() + i * 410);
  c.RecordCount = kRosterSlots;
  return c;
}

}  // namespace rq::test

// Small builders of test districts: calendars from a list of dates, class
// files from a few students, written through the encoders of the data layer.
#pragma once
#include <string>
#include <vector>

#include "data/calendar_file.h"
#include "data/class_file.h"
#include "support/test_support.h"

namespace rq::test {

// Entries 1, 2, ... hold the dates with a space code; the rest is zero.
inline SchoolCalendarTable CalendarOf(const std::vector<std::string>& dates) {
  SchoolCalendarTable t{};
  for (size_t i = 0; i < dates.size(); ++i) {
    t[static_cast<int>(i + 1)].date.set(dates[i]);
    t[static_cast<int>(i + 1)].setCode(' ');
  }
  return t;
}

struct Pupil {
  std::string last;
  std::string first;
  std::string sex;
  std::string attendance;
  std::string codes;  // day codes from entry 1; the rest are spaces
};

// An empty slot: every field full of spaces.
inline StudentRecord EmptyStudentRecord() {
  StudentRecord r;
  auto blank = [](auto& f) { f.set(std::string(f.kCapacity, ' ')); };
  blank(r.firstName); blank(r.lastName); blank(r.sex); blank(r.street); blank(r.city);
  blank(r.busRoute); blank(r.phonePrefix); blank(r.phoneNumber); blank(r.attendanceCode);
  blank(r.parentName); blank(r.dayCodes);
  return r;
}

// A blank slot with the given texts set exactly (an empty text has length 0).
inline StudentRecord StudentOf(const Pupil& p) {
  StudentRecord r = EmptyStudentRecord();
  r.firstName.set(p.first);
  r.lastName.set(p.last);
  r.sex.set(p.sex);
  r.attendanceCode.set(p.attendance);
  for (size_t i = 0; i < p.codes.size(); ++i) r.setDayCode(static_cast<int>(i + 1), p.codes[i]);
  return r;
}

inline ClassRosterTable RosterOf(const std::vector<Pupil>& pupils) {
  ClassRosterTable t{};
  for (int s = 1; s <= kRosterSlots; ++s) t[s] = EmptyStudentRecord();
  for (size_t i = 0; i < pupils.size(); ++i) t[static_cast<int>(i + 1)] = StudentOf(pupils[i]);
  t.RecordCount = kRosterSlots;
  return t;
}

// Writes the class file (50 slots) and, unless calendar is null, its class
// calendar beside it.
inline void WriteTestClass(const std::string& name, const std::vector<Pupil>& pupils,
                       const SchoolCalendarTable* calendar) {
  ClassRosterTable t = RosterOf(pupils);
  std::string bytes;
  for (int s = 1; s <= kRosterSlots; ++s) bytes += EncodeStudent(t[s]);
  WriteFile(name, bytes);
  if (calendar) WriteFile(ClassCalendarName(name), EncodeCalendar(*calendar));
}

// The bytes of printed lines: each ended by carriage return and line feed.
inline std::string Printed(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\r\n";
  return out;
}

inline const std::string kFormFeed = "\f\r\n";

}  // namespace rq::test

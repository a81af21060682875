// Students of the report tests by their counted fields, on the district
// builders of support/district.h.
#pragma once
#include <string>
#include <vector>

#include "data/calendar_file.h"
#include "data/class_file.h"
#include "support/district.h"
#include "support/test_support.h"

namespace rq::test {

struct Pupil {
  std::string last;
  std::string first;
  std::string sex;
  std::string attendance;
  std::string codes;  // day codes from entry 1; the rest are spaces
};

// A blank slot with the given texts set exactly (an empty text has length 0).
inline StudentRecord StudentOf(const Pupil& p) {
  StudentRecord r = BlankStudent();
  r.firstName.set(p.first);
  r.lastName.set(p.last);
  r.sex.set(p.sex);
  r.attendanceCode.set(p.attendance);
  for (size_t i = 0; i < p.codes.size(); ++i) r.setDayCode(static_cast<int>(i + 1), p.codes[i]);
  return r;
}

inline std::vector<StudentRecord> StudentsOf(const std::vector<Pupil>& pupils) {
  std::vector<StudentRecord> students;
  for (const Pupil& p : pupils) students.push_back(StudentOf(p));
  return students;
}

inline ClassRosterTable RosterOf(const std::vector<Pupil>& pupils) {
  return ClassOf(StudentsOf(pupils));
}

// Writes the class file (50 slots) and, unless calendar is null, its class
// calendar beside it.
inline void WriteTestClass(const std::string& name, const std::vector<Pupil>& pupils,
                       const SchoolCalendarTable* calendar) {
  WriteClassFile(name, StudentsOf(pupils), calendar);
}

// The bytes of printed lines: each ended by carriage return and line feed.
inline std::string Printed(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\r\n";
  return out;
}

inline const std::string kFormFeed = "\f\r\n";

}  // namespace rq::test

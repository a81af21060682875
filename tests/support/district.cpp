/*
 * Turns short lists of dates and students into the data layer's fixed-size tables, and those
 * tables into files and back. Writers encode the whole table to one byte string before WriteFile
 * is called; readers start from a value-initialised table and let the decoder fill it.
 */
#include "support/district.h"

#include "support/test_support.h"

namespace rq::test {

SchoolCalendarTable CalendarOfDates(const std::vector<std::string>& dates) {
  SchoolCalendarTable t{};
  for (size_t i = 0; i < dates.size(); ++i) {
    t[static_cast<int>(i + 1)].date.set(dates[i]);
    t[static_cast<int>(i + 1)].setCode(' ');
  }
  return t;
}

void WriteCalendarFile(const std::string& path, const SchoolCalendarTable& table) {
  WriteFile(path, EncodeCalendar(table));
}

SchoolCalendarTable CalendarInFile(const std::string& path) {
  SchoolCalendarTable t{};
  DecodeCalendar(ReadFile(path), t);
  return t;
}

ClassRosterTable BlankClass() {
  ClassRosterTable c{};
  for (StudentRecord& s : c.slots) s = BlankStudent();
  c.RecordCount = kRosterSlots;
  return c;
}

ClassRosterTable ClassOf(const std::vector<StudentRecord>& students) {
  ClassRosterTable c = BlankClass();
  // Students beyond the last slot are dropped, so 60 given to 50 slots lose the final 10. Here
  // slots are indexed from 0, whereas ClassBytes counts them from 1.
  for (size_t i = 0; i < students.size() && i < c.slots.size(); ++i) c.slots[i] = students[i];
  return c;
}

std::string ClassBytes(const ClassRosterTable& roster, int records) {
  std::string bytes;
  for (int s = 1; s <= records && s <= kRosterSlots; ++s) bytes += EncodeStudent(roster[s]);
  return bytes;
}

void WriteClassFile(const std::string& path, const std::vector<StudentRecord>& students,
                    const SchoolCalendarTable* calendar, int records) {
  WriteFile(path, ClassBytes(ClassOf(students), records));
  if (calendar) WriteCalendarFile(ClassCalendarName(path), *calendar);
}

ClassRosterTable ClassInFile(const std::string& path) {
  ClassRosterTable c{};
  DecodeClassBytes(ReadFile(path), c);
  return c;
}

}  // namespace rq::test

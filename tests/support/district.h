// Builders of test districts: calendars of given dates, class files of given
// students, written and read back through the data layer's encoders and
// decoders, so a test's files are laid out as the program lays them.
#pragma once
#include <string>
#include <vector>

#include "data/calendar_file.h"
#include "data/class_file.h"

namespace rq::test {

// Entries 1, 2, ... hold the dates with a space code; the rest are empty.
SchoolCalendarTable CalendarOfDates(const std::vector<std::string>& dates);
void WriteCalendarFile(const std::string& path, const SchoolCalendarTable& table);
// The calendar a file holds, as the program's decoder reads it.
SchoolCalendarTable CalendarInFile(const std::string& path);

// Fifty slots as a new class holds them (BlankStudent), all of them counted.
ClassRosterTable BlankClass();
// The students in slots 1, 2, ... and blank slots after them.
ClassRosterTable ClassOf(const std::vector<StudentRecord>& students);
// The class file bytes of slots 1 to records (at most 50).
std::string ClassBytes(const ClassRosterTable& roster, int records = kRosterSlots);
// The class file of the students (blank slots after them, records records
// in all) and, with a calendar, its class calendar beside it.
void WriteClassFile(const std::string& path, const std::vector<StudentRecord>& students,
                    const SchoolCalendarTable* calendar = nullptr, int records = kRosterSlots);
// The roster a class file holds, as the program's decoder reads it.
ClassRosterTable ClassInFile(const std::string& path);

}  // namespace rq::test

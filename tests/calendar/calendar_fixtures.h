// Small builders for the calendar tests: calendars from a start date and
// classes with given day codes, on the district builders of
// support/district.h.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "calendar/dates.h"
#include "calendar/weekday_calendar.h"
#include "data/calendar_file.h"
#include "data/class_file.h"
#include "support/district.h"
#include "support/test_support.h"

namespace rq::test {

// 254 weekdays from the start date, all valid school days; entry 255 empty.
inline SchoolCalendarTable CalendarFrom(int year, int month, int day) {
  return WeekdaysFrom(DayNumberOfDate(year, month, day));
}

// Sets the code of entries first to last.
inline void SetCodes(SchoolCalendarTable& t, int first, int last, char code) {
  for (int i = first; i <= last; ++i) t[i].setCode(code);
}

// The 254 codes of a table's entries joined, as class creation gives them.
inline std::string CodesOf(const SchoolCalendarTable& t) {
  std::string s;
  for (int i = 1; i <= 255; ++i)
    if (t[i].code.length) s += t[i].codeChar();
  return s;
}

// A class file of 50 blank slots, each with dayCodes, except the slots the
// overrides name, which get their own day codes (the bytes past them zero).
inline void WriteClassOfCodes(const std::string& name, const std::string& dayCodes,
                              const std::map<int, std::string>& overrides = {}) {
  ClassRosterTable roster = BlankClass();
  for (int slot = 1; slot <= kRosterSlots; ++slot) {
    auto o = overrides.find(slot);
    roster[slot].dayCodes = {};
    roster[slot].dayCodes.set(o == overrides.end() ? dayCodes : o->second);
  }
  WriteFile(name, ClassBytes(roster));
}

// Day codes of every slot of a class file.
inline std::vector<std::string> ClassDayCodes(const std::string& name) {
  const std::string bytes = ReadFile(name);
  std::vector<std::string> out;
  for (size_t i = 0; i + StudentRecord::kSize <= bytes.size(); i += StudentRecord::kSize)
    out.push_back(DecodeStudent(bytes.data() + i).dayCodes.str());
  return out;
}

}  // namespace rq::test

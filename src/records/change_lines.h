// The journal lines of a change, found by comparing what was loaded with
// what is about to be saved.
#pragma once
#include <string>
#include <vector>

#include "data/calendar_file.h"
#include "data/class_file.h"
#include "records/journal.h"

namespace rq {

// One line per personal field and per day code of the student in slot that
// differs between before and after; a day code's date comes from the
// class calendar.
std::vector<JournalLine> StudentChangeLines(int slot, const StudentRecord& before,
                                            const StudentRecord& after,
                                            const SchoolCalendarTable& calendar);

// One line per calendar entry whose code differs.
std::vector<JournalLine> CalendarChangeLines(const SchoolCalendarTable& before,
                                             const SchoolCalendarTable& after);

// The one line of a range of days set to one code (the mass update): the
// slot and the old codes are left empty, since every student's old codes
// are in the day's backup.
JournalLine RangeLine(const std::string& field, const std::string& firstDate, const std::string& lastDate,
                      char code);

}  // namespace rq

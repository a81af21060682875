// The journal lines of a change, found by comparing what was loaded with
// what is about to be saved.
#pragma once
#include <string>
#include <vector>

#include "data/calendar_file.h"
#include "data/class_file.h"
#include "records/journal.h"

namespace rq {

// Dates as attendance.csv writes them: "2026-12-01" for the calendar's
// "12/01/26" (YY below 78 is 20YY), a range as "FIRST/LAST"; an entry
// without a date is "day N".
std::string JournalDate(const SchoolCalendarTable& calendar, int entry);
std::string JournalRange(const SchoolCalendarTable& calendar, int first, int last);

// How a student's changed day codes are told.
enum class DayLines {
  EachDay,   // one line per day ("day code"): the weekly update, an import
  OneRange,  // one line from the first changed day to the last ("day codes"),
             // old and new the codes of each day of it: a transfer, a mass update
};

// The lines of the student now in slot (the slot of the file as saved,
// after any sort): one per personal field that differs between before and
// after, then the day codes as days says; a day code's date comes from
// the class calendar.
std::vector<JournalLine> StudentChangeLines(int slot, const StudentRecord& before,
                                            const StudentRecord& after,
                                            const SchoolCalendarTable& calendar,
                                            DayLines days = DayLines::EachDay);

// One line per calendar entry whose code differs.
std::vector<JournalLine> CalendarChangeLines(const SchoolCalendarTable& before,
                                             const SchoolCalendarTable& after);
// One line for the calendar entries first to last set to new codes
// ("calendar codes", old and new the codes of each entry); none when no
// code changed.
std::vector<JournalLine> CalendarRangeLines(const SchoolCalendarTable& before,
                                            const SchoolCalendarTable& after, int first, int last);

}  // namespace rq

// Attendance Letters: one letter to the parent of each student whose
// absences meet the threshold, all in one printer job, a page each, and a
// journal line for every letter printed.
#pragma once
#include <string>
#include <vector>

#include "calendar/dates.h"
#include "students/chronic_list.h"
#include "students/letter_text.h"

namespace rq {

// The blanks of one student's letter, dated today.
LetterBlanks BlanksOf(const AbsenceClass& c, const ListedAbsence& s, int month,
                      const AbsenceThreshold& threshold, DayNumber today);

// "October 6, 1993".
std::string LetterDate(DayNumber day);

// The dates of the span on which the student was absent, a half day
// marked: "09/02/93, 09/06/93 (half)".
std::string AbsentDates(const StudentRecord& r, const SchoolCalendarTable& calendar, MonthRange span,
                        double fullDayWeight);

void AttendanceLetters(DayNumber today);

}  // namespace rq

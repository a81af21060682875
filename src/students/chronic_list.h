// The students of the whole folder whose absences over a month or the year
// to date meet a threshold, by class: what Chronic Absence shows and
// prints and the attendance letters are written for.
#pragma once
#include <string>
#include <vector>

#include "calendar/dates.h"
#include "data/calendar_file.h"
#include "data/class_file.h"
#include "reports/absence_threshold.h"

namespace rq {

struct ListedAbsence {
  int slot = 0;
  StudentRecord student;
  StudentYear figures;
  int run = 0;  // the longest run of whole days absent
};

struct AbsenceClass {
  std::string classFile;
  int grade = 0;
  SchoolCalendarTable calendar;  // the class calendar
  MonthRange span;               // the entries counted
  std::vector<ListedAbsence> students;  // in slot order
};

struct AbsenceList {
  std::vector<AbsenceClass> classes;  // those with a student listed, in grade order
  int notCounted = 0;                 // damaged classes, or classes without a calendar
  size_t students() const;
};

// month 1 to 12, or 0 for the year to date (to today). The classes are
// those rq_export counts, read as it reads them.
AbsenceList ListAbsences(const std::string& folder, int month, DayNumber today,
                         const AbsenceThreshold& threshold);

// "September" or "the year to date".
std::string SpanText(int month);

// The list's lines, 77 characters at most: a line for each class, then one
// for each of its students with his days absent and enrolled, the share and
// his longest run.
std::vector<std::string> AbsenceListLines(const AbsenceList& list);

}  // namespace rq

// The counting behind every report, kept apart from screens and files: a
// roster, the month's range in its class calendar and the class's full-day
// weight give every listed student's tallies and the class's head counts
// and transfers.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "data/calendar_file.h"
#include "data/class_file.h"
#include "reports/report_totals.h"

namespace rq {

// 0.5 when the second-to-last character of the name is a "K" (the early
// childhood and kindergarten grades), else 1.0.
double FullDayWeight(const std::string& classFileName);

struct DayWeight {
  double enrolled = 0;
  double absent = 0;
  int tardies = 0;
};

// The enrollment, absence and tardy credit of one day code.
DayWeight WeightOfDayCode(char code, double fullDayWeight);

// Last name, ", ", first name and 25 spaces, cut to 42 characters.
std::string ListName(const StudentRecord& r);
// A slot counts as a student when its list name begins with a character
// above "@" (code 64); everything else is an empty slot.
bool IsListedStudent(const StudentRecord& r);
// The attendance code counted with, as its one character (a length byte
// above one counts as one): an empty one is "N".
char AttendanceCodeOf(const StudentRecord& r);
// The same as text, as the summaries and the export show it.
std::string EffectiveAttendanceCode(const StudentRecord& r);

struct StudentCount {
  int slot = 0;
  double monthEnrolled = 0;
  double monthAbsent = 0;
  int monthTardies = 0;
};

struct ClassCount {
  MonthRange range;
  std::vector<StudentCount> students;  // the listed students, in slot order
  TallyTotals month;  // the month's head counts, days, tardies and transfers
  TallyTotals year;   // the same from entry 1 to the month's last entry
};

// Counts one class for the month whose entries are range. The full-day
// weight is that of FullDayWeight: one day or half a day. An empty range
// (no school days, or no calendar) gives zero days and adds nobody to the
// head counts or transfers.
// With MonthOnly the year is left at zero: a caller that lists months (the
// export) would otherwise sum every day before each month again.
enum class CountedTotals { MonthAndYear, MonthOnly };
ClassCount CountClassMonth(const ClassRosterTable& roster, MonthRange range, double fullDayWeight,
                           CountedTotals totals = CountedTotals::MonthAndYear);
// The same into count, whose list of students keeps its room from one class
// to the next.
void CountClassMonth(const ClassRosterTable& roster, MonthRange range, double fullDayWeight,
                     ClassCount& count, CountedTotals totals = CountedTotals::MonthAndYear);

// The same straight from a class file's bytes, which IsWholeClassFile
// takes, counted where they lie: the totals and range CountClassMonth gives
// for the decoded roster, and no list of students. What a report's readers
// count each class with, copying none of its records.
void CountClassBytes(const std::string& classBytes, MonthRange range, double fullDayWeight,
                     ClassCount& count);

// A counted class added into the district's month and year.
DistrictTotalsRecord& operator+=(DistrictTotalsRecord& district, const ClassCount& count);

}  // namespace rq

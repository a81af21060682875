/*
 * Counts one student's months and year to date from a class roster and its calendar, then lays the
 * result out as fixed-width text. CountStudentYear comes first; StudentYearLines takes its figures
 * and follows each month's range back into the calendar to place the day codes. Header, month and
 * total rows share one day offset, which keeps their columns in line.
 */
#include "students/student_year_figures.h"

#include <cstdlib>

#include "calendar/counted_span.h"
#include "data/month_names.h"
#include "platform/files/file_names.h"
#include "print/number_format.h"

namespace rq {

namespace {

constexpr int kDayColumn = 5;  // day d of a month at index 4 + d of a line
constexpr size_t kLineWidth = 78;

// The counting is given the whole roster and the student is picked out by slot. A slot it left out
// still gets a record, made from the slot number alone.
StudentYear FiguresOf(const std::string& classFile, const ClassRosterTable& roster, int slot,
                      MonthRange span) {
  for (const StudentYear& y : CountStudentYears(classFile, roster, span))
    if (y.slot == slot) return y;
  return StudentYear{slot};
}

// Text that is no number gives 0 from atoi, which the callers' range checks turn away.
int MonthOfEntry(const CalendarEntry& e) { return std::atoi(e.dateText().substr(0, 2).c_str()); }
int DayOfEntry(const CalendarEntry& e) { return std::atoi(e.dateText().substr(3, 2).c_str()); }

// Cuts as well as pads: a line over 78 characters loses its tail.
std::string Padded(std::string s) {
  s.resize(kLineWidth, ' ');
  return s;
}

// The figures of a row from column 38 of the screen: enrollment days,
// absences, tardies, the attendance percentage and the chronic mark.
std::string FigureText(const StudentYear& y) {
  return FormatNumber(y.enrolled, 8, 1) + FormatNumber(y.absent, 8, 1) +
         FormatNumber(y.tardies, 6, 0) + FormatNumber(y.percentPresent(), 8, 1) +
         (y.chronic() ? "  Chronic" : "");
}

}  // namespace

StudentYearFigures CountStudentYear(const std::string& classFile, const ClassRosterTable& roster,
                                    int slot, const SchoolCalendarTable& calendar, DayNumber today) {
  StudentYearFigures f;
  // Indexed by month number, so element 0 stays unused. A month is added at its first entry: a
  // calendar running September to June gives 9 first and 6 last.
  bool seen[13] = {};
  for (int i = 1; i <= kLastListedDay; ++i) {
    if (calendar[i].date.length == 0) continue;
    const int month = MonthOfEntry(calendar[i]);
    if (month < 1 || month > 12 || seen[month]) continue;
    seen[month] = true;
    const MonthRange range = MonthRangeOf(calendar, MonthText(month));
    f.months.push_back({month, range, FiguresOf(classFile, roster, slot, range)});
  }
  // Counted over its own span up to today, not summed from the months, whose ranges take no
  // account of today.
  f.yearToDate = FiguresOf(classFile, roster, slot, CountedSpan(calendar, 0, today));
  return f;
}

std::vector<std::string> StudentYearLines(const StudentRecord& student,
                                          const SchoolCalendarTable& calendar,
                                          const StudentYearFigures& figures) {
  std::string tens(kDayColumn, ' '), units(kDayColumn, ' ');
  for (int d = 1; d <= 31; ++d) {
    tens += d < 10 ? ' ' : static_cast<char>('0' + d / 10);
    units += static_cast<char>('0' + d % 10);
  }
  std::vector<std::string> lines = {
      Padded(tens + "      Days              Attendance"),
      Padded(units + "  Enrolled  Absent Tardy Percent"),
  };
  for (const MonthOfYear& m : figures.months) {
    std::string line = " " + std::string(MonthNames[static_cast<size_t>(m.month - 1)]) + " ";
    line.resize(kDayColumn + 31, ' ');
    // i is a calendar position, not a date. An entry for day 14 puts its code at index 5 + 14 - 1
    // = 18; if two entries share a date, the later one stands.
    for (int i = m.range.first; !m.range.empty() && i <= m.range.last; ++i) {
      const int day = DayOfEntry(calendar[i]);
      if (day >= 1 && day <= 31) line[static_cast<size_t>(kDayColumn + day - 1)] = student.dayCode(i);
    }
    lines.push_back(Padded(line + FigureText(m.figures)));
  }
  std::string ytd = " Year to date";
  ytd.resize(kDayColumn + 31, ' ');
  lines.push_back(Padded(ytd + FigureText(figures.yearToDate)));
  return lines;
}

std::vector<std::string> StudentHeadLines(const StudentRecord& student, const std::string& classFile) {
  const std::string phone = student.phonePrefix.str() + "-" + student.phoneNumber.str();
  return {
      Padded(" " + PickListLine(student) + "   Class: " + BaseName(classFile) +
             "   Sex: " + student.sex.str()),
      Padded(" Parent: " + student.parentName.str() + "   Phone: " + phone),
  };
}

}  // namespace rq

/*
 * Goes through the folder's classes one at a time, counts each over its span and keeps those
 * students who meet the threshold, together with what the screen, the printed list and the letters
 * need. Those later steps work from the list alone and read no class again.
 */
#include "students/chronic_list.h"

#include "calendar/counted_span.h"
#include "data/grade_levels.h"
#include "platform/files/file_names.h"
#include "print/number_format.h"
#include "reports/class_count.h"
#include "reports/class_loading.h"

namespace rq {

namespace {

const char* const kMonthWords[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};

}  // namespace

size_t AbsenceList::students() const {
  size_t n = 0;
  for (const AbsenceClass& c : classes) n += c.students.size();
  return n;
}

// Takes 0 to 12 only, as the month is not checked: 9 reads entry 8, "September".
std::string SpanText(int month) {
  return month == 0 ? "the year to date" : kMonthWords[month - 1];
}

AbsenceList ListAbsences(const std::string& folder, int month, DayNumber today,
                         const AbsenceThreshold& threshold) {
  AbsenceList list;
  LoadedClass loaded;
  for (const DistrictClassFile& c : DistrictClassFiles(folder)) {
    LoadClass(folder, c.name, loaded);
    // A damaged class is left out whole and counted, rather than listed with figures from part of
    // its data.
    if (!loaded.complete || !loaded.haveCalendar) {
      ++list.notCounted;
      continue;
    }
    const MonthRange span = CountedSpan(loaded.calendar, month, today);
    const double weight = FullDayWeight(c.name);
    // The calendar, and below it the student records, are copied because loaded is filled again
    // for the next class. The span is worked out for each class, since it depends on that class's
    // calendar.
    AbsenceClass listed{c.name, c.grade, loaded.calendar, span, {}};
    for (const StudentYear& y : CountStudentYears(c.name, loaded.roster, span)) {
      const int run = LongestAbsentRun(loaded.roster[y.slot], span, weight);
      if (MeetsThreshold(threshold, y, run)) listed.students.push_back({y.slot, loaded.roster[y.slot], y, run});
    }
    if (!listed.students.empty()) list.classes.push_back(std::move(listed));
  }
  return list;
}

std::vector<std::string> AbsenceListLines(const AbsenceList& list) {
  std::vector<std::string> lines;
  for (const AbsenceClass& c : list.classes) {
    lines.push_back(BaseName(c.classFile) + "  " + GradeLevelOf(c.grade).code);
    for (const ListedAbsence& s : c.students) {
      std::string name = "   " + PickListLine(s.student);
      // Cuts a long name as well as padding a short one, so the figures line up.
      name.resize(30, ' ');
      const StudentYear& y = s.figures;
      // The widths add up to the 77 characters promised: 30 for the name, 25 of fixed text and 6,
      // 6, 7 and 4 for the numbers. Widening one column breaks that limit.
      lines.push_back(name + "absent" + FormatNumber(y.absent, 6, 1) + " of" +
                      FormatNumber(y.enrolled, 6, 1) + " days" +
                      FormatNumber(y.absent * 100 / y.enrolled, 7, 1) + "%" + FormatNumber(s.run, 4, 0) +
                      " in a row");
    }
  }
  return lines;
}

}  // namespace rq

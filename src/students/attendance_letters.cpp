/*
 * Turns one count of the folder's classes into printed letters and journal lines. The answers go
 * to ListAbsences, whose list carries copies of the records and calendars, so the number in the
 * question, the letters and the journal all come from the same count. For each student listed,
 * BlanksOf gathers the texts and FillLetter sets them into the letter. The journal is written
 * after the print job is finished, and not at all when printing is declined or the job is not
 * ready.
 */
#include "students/attendance_letters.h"

#include <cstdlib>

#include "platform/console/keys.h"
#include "platform/files/file_names.h"
#include "print/number_format.h"
#include "print/print_job.h"
#include "records/journal.h"
#include "records/record_change.h"
#include "reports/class_count.h"
#include "students/absence_questions.h"
#include "ui/draw.h"
#include "ui/field_reader.h"

namespace rq {

namespace {

const char* const kMonthWords[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};

// Each class's letters in the journal, once they are printed: the student,
// the threshold and the span in the line. False when a line could not be
// written.
bool JournalLetters(const AbsenceList& list, int month, const AbsenceThreshold& threshold,
                    DayNumber today) {
  bool all = true;
  for (const AbsenceClass& c : list.classes) {
    std::vector<JournalLine> lines;
    for (const ListedAbsence& s : c.students)
      lines.push_back({std::to_string(s.slot), PickListLine(s.student), "letter", IsoDateOf(today), "",
                       ThresholdText(threshold) + ", " + SpanText(month)});
    // The call stands to the left of && so that it runs for each class even after one has failed;
    // with all first, a failure would keep the later classes out of the journal.
    all = AppendJournal(".", StampNow(), procedure_name::Letter, c.classFile, lines) == 0 && all;
  }
  return all;
}

}  // namespace

// Cuts the parts out of the ISO text by position: "1993-10-06" gives month 10, entry 9 of
// kMonthWords, and day 6 without its leading zero, so "October 6, 1993".
std::string LetterDate(DayNumber day) {
  const std::string iso = IsoDateOf(day);  // YYYY-MM-DD
  const int month = std::atoi(iso.substr(5, 2).c_str());
  const int dayOfMonth = std::atoi(iso.substr(8, 2).c_str());
  return std::string(kMonthWords[month - 1]) + " " + std::to_string(dayOfMonth) + ", " + iso.substr(0, 4);
}

std::string AbsentDates(const StudentRecord& r, const SchoolCalendarTable& calendar, MonthRange span,
                        double fullDayWeight) {
  std::string dates;
  // Both ends of the span count. The test for an empty span comes before e is compared, so that no
  // entry is read for one.
  for (int e = span.first; !span.empty() && e <= span.last; ++e) {
    const DayWeight w = WeightOfDayCode(r.dayCode(e), fullDayWeight);
    if (w.absent == 0) continue;
    if (!dates.empty()) dates += ", ";
    dates += calendar[e].dateText();
    // Absent for less than the day's enrolled weight, say 0.5 of 1, is marked as a half day.
    if (w.absent < w.enrolled) dates += " (half)";
  }
  return dates;
}

// The figures are those already counted for the list; only the dates are worked out here, with the
// class's own span and full day weight so that they follow the same count. Spaces are trimmed at
// the end because text may follow a blank directly, as the comma does in "Dear {parent},". A field
// of spaces alone becomes empty.
LetterBlanks BlanksOf(const AbsenceClass& c, const ListedAbsence& s, int month,
                      const AbsenceThreshold& threshold, DayNumber today) {
  const StudentRecord& r = s.student;
  LetterBlanks b;
  b.parent = r.parentName.str();
  b.street = r.street.str();
  b.city = r.city.str();
  b.date = LetterDate(today);
  b.student = r.firstName.str() + " " + r.lastName.str();
  b.className = BaseName(c.classFile);
  b.absent = FormatNumber(s.figures.absent, 1, 1);
  b.tardies = std::to_string(s.figures.tardies);
  b.dates = AbsentDates(r, c.calendar, c.span, FullDayWeight(c.classFile));
  b.span = SpanText(month);
  b.threshold = ThresholdText(threshold);
  // Fields are kept at their full width with spaces.
  for (std::string* field : {&b.parent, &b.street, &b.city, &b.student, &b.className})
    while (!field->empty() && field->back() == ' ') field->pop_back();
  return b;
}

void AttendanceLetters(DayNumber today) {
  AbsenceQuestions asked;
  while (AskAbsenceQuestions(" Attendance Letters ", asked)) {
    PleaseWait(" Please Wait - Counting the Classes ");
    const AbsenceList list = ListAbsences(".", asked.month, today, asked.threshold);
    ClearScreen();
    const size_t n = list.students();
    if (n == 0) {
      MessageCentred(" No student meets the threshold ");
      continue;
    }
    const std::string question = " Print " + std::to_string(n) + (n == 1 ? " letter? " : " letters? ");
    YesNoResult print = ReadYesNo(28, 12, question, Offered::No);
    ClearScreen();
    // Esc counts as no, even if the answer stood at yes. The questions then come back with the
    // answers given before.
    if (!print.yes || print.lastKey == key::Esc) continue;
    PrintJob job("Attendance Letters");
    if (!job.ready()) continue;
    PleaseWait(" Please Wait - Printing Letters");
    // Read once, before the first letter, so that the whole job uses the same wording.
    const std::string text = LetterText();
    for (const AbsenceClass& c : list.classes)
      for (const ListedAbsence& s : c.students) {
        for (const std::string& line : FillLetter(text, BlanksOf(c, s, asked.month, asked.threshold, today)))
          job.line(line);
        job.formFeed();
      }
    job.finish(AfterPrinting::WaitWhileBusy);
    ClearScreen();
    if (!JournalLetters(list, asked.month, asked.threshold, today))
      MessageCentred(" Letters printed - the journal could not be written ");
  }
}

}  // namespace rq

/*
 * Runs the report as a loop of asking, counting, showing and offering to print, until Esc at the
 * first question ends it. The heading and the lines are made once for each count and serve both
 * the screen and the printer, so the printed list is the one that was shown, with no second count
 * between them.
 */
#include "students/chronic_absence.h"

#include <string>
#include <vector>

#include "platform/console/keys.h"
#include "print/print_job.h"
#include "students/absence_questions.h"
#include "students/chronic_list.h"
#include "ui/colours.h"
#include "ui/draw.h"
#include "ui/field_reader.h"
#include "ui/list_view.h"

namespace rq {

namespace {

std::string HeadLine(const AbsenceQuestions& asked, const AbsenceList& list) {
  const size_t n = list.students();
  std::string line = "For " + SpanText(asked.month) + ", " + ThresholdText(asked.threshold) + ": " +
                     std::to_string(n) + (n == 1 ? " student" : " students");
  // Tells the reader that the list may be short of students, since a class that could not be
  // counted adds none.
  if (list.notCounted > 0) line += ", " + std::to_string(list.notCounted) + " classes not counted";
  return line;
}

void PrintList(const std::string& head, const std::vector<std::string>& lines, int month) {
  // A job that is not ready ends the printing here, before anything is sent, and the caller goes
  // back to its questions.
  PrintJob job("Chronic Absence " + SpanText(month));
  if (!job.ready()) return;
  PleaseWait(" Please Wait - Printing Report");
  job.titleLine();
  job.line("");
  job.line("                              Chronic Absence");
  job.line("");
  job.line(head);
  job.line("");
  for (const std::string& line : lines) job.line(line);
  job.formFeed();
  job.finish(AfterPrinting::WaitWhileBusy);
}

}  // namespace

void ChronicAbsence(DayNumber today) {
  AbsenceQuestions asked;
  while (AskAbsenceQuestions(" Chronic Absence ", asked)) {
    PleaseWait(" Please Wait - Counting the Classes ");
    const AbsenceList list = ListAbsences(".", asked.month, today, asked.threshold);
    ClearScreen();
    if (list.students() == 0) {
      MessageCentred(" No student meets the threshold ");
      continue;
    }
    const std::string head = HeadLine(asked, list);
    const std::vector<std::string> lines = AbsenceListLines(list);
    TitleBox(" Chronic Absence ");
    // Starting in column 2, 78 characters end in column 79 of the 80. Only the screen's copy is
    // cut; the printer gets the whole heading.
    WriteAt(2, 4, head.substr(0, 78), StandardAttr());
    WriteCentred(24, " Arrows, PgUp and PgDn scroll - ESC when done ", StandardAttr());
    ShowListView(lines, 1, 5, 80, 22);
    YesNoResult print = ReadYesNo(28, 12, " Print the list? ", Offered::No);
    ClearScreen();
    if (print.yes && print.lastKey != key::Esc) PrintList(head, lines, asked.month);
  }
}

}  // namespace rq

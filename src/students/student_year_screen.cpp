/*
 * Shows one student's year from the class file and its calendar, and prints the same lines. Both
 * entry points go through ReadYear, so screen and printout each start from what the disk holds at
 * that moment. The screen runs two loops: the outer one reads and counts, the inner one draws and
 * takes keys until something has been opened or printed.
 */
#include "students/student_year_screen.h"

#include <vector>

#include "attendance/class_step.h"
#include "attendance/one_student.h"
#include "data/calendar_file.h"
#include "data/class_file.h"
#include "file_procedures/data_file_dialogue.h"
#include "platform/console/console.h"
#include "platform/files/file_names.h"
#include "platform/console/keys.h"
#include "print/print_job.h"
#include "students/student_year_figures.h"
#include "ui/colours.h"
#include "ui/draw.h"

namespace rq {

namespace {

// The title box takes rows 1 to 3 and the bottom box starts at row 23. With twelve months the
// table has 2 + 12 + 1 = 15 lines, rows 7 to 21, so another line or two is all that fits.
constexpr int kHeadRow = 4;    // the student's two lines
constexpr int kTableRow = 7;   // the table's two header lines, then the months
constexpr int kTableCol = 2;

const ClassStepTexts kTexts = {"", "", 27, " Corrupt File - Aborting Process "};

// The student's class and its calendar, read for a look; false after the
// message of a file that could not be read or an empty slot.
struct YearOnDisk {
  ClassRosterTable roster;
  SchoolCalendarTable calendar;
};

// The roster is assigned into year because chosen is a local that ends with this call. The slot is
// tested on every read, since it may have been emptied since the last one.
bool ReadYear(const std::string& classFile, int slot, YearOnDisk& year) {
  if (!ReadCalendar(ClassCalendarName(classFile), year.calendar)) return false;
  ChosenClass chosen(classFile, kTexts, ClassUse::Look);
  if (chosen.read() != ReadClassResult::Read) return false;
  year.roster = chosen.roster();
  if (!year.roster[slot].inUse()) {
    MessageCentred(" No student in this slot ");
    return false;
  }
  return true;
}

void DrawYear(const std::string& classFile, const StudentRecord& student,
              const std::vector<std::string>& table, int months, int highlighted) {
  ClearScreen();
  TitleBox(" One Student's Year ");
  int row = kHeadRow;
  for (const std::string& line : StudentHeadLines(student, classFile))
    WriteAt(kTableCol, row++, line, StandardAttr());
  row = kTableRow;
  for (size_t i = 0; i < table.size(); ++i) {
    const bool isMonth = i >= 2 && i < 2 + static_cast<size_t>(months);
    // highlighted counts months from 1, while the table has two header lines first: highlighted 3
    // is table index 4, drawn on row 11. The year-to-date line follows the months and is never
    // lit.
    const bool lit = isMonth && static_cast<int>(i) - 2 == highlighted - 1;
    WriteAt(kTableCol, row++, table[i], lit ? HelpAttr() : StandardAttr());
  }
  EscBox(" Enter Grid   F Form   P Print   ESC Quit ");
}

}  // namespace

// The files are read before the print job is made, so a failed read or an empty slot starts no
// job. student refers into year.roster, so year has to last until the final line is out.
void PrintStudentYear(const std::string& classFile, int slot, DayNumber today) {
  YearOnDisk year;
  if (!ReadYear(classFile, slot, year)) return;
  const StudentRecord& student = year.roster[slot];
  PrintJob job("Student Year " + BaseName(classFile) + " " + PickListLine(student));
  if (!job.ready()) return;
  PleaseWait(" Please Wait - Printing Student Record ");
  job.titleLine();
  job.line("");
  job.line("                          Student Attendance Record");
  job.line("");
  for (const std::string& line : StudentHeadLines(student, classFile)) job.line(line);
  job.line("");
  const StudentYearFigures figures =
      CountStudentYear(classFile, year.roster, slot, year.calendar, today);
  for (const std::string& line : StudentYearLines(student, year.calendar, figures)) job.line(line);
  job.formFeed();
  job.finish(AfterPrinting::WaitWhileBusy);
}

// slot and highlighted live outside the outer loop and so survive a re-read; the roster, calendar,
// figures and table are made anew each time round.
void ShowStudentYear(const std::string& classFile, int slotGiven, DayNumber today) {
  int slot = slotGiven;
  int highlighted = 1;
  for (;;) {
    YearOnDisk year;
    if (!ReadYear(classFile, slot, year)) return;
    const StudentYearFigures figures =
        CountStudentYear(classFile, year.roster, slot, year.calendar, today);
    const std::vector<std::string> table =
        StudentYearLines(year.roster[slot], year.calendar, figures);
    const int months = static_cast<int>(figures.months.size());
    // A calendar read again may hold fewer months, which would leave the highlight past the last
    // one.
    if (highlighted > months) highlighted = months;
    // Keys that only move the highlight redraw without reading again.
    for (bool again = false; !again;) {
      DrawYear(classFile, year.roster[slot], table, months, highlighted);
      const int key = ReadKey();
      if (key == key::Esc) {
        ClearScreen();
        return;
      }
      if (key == key::Up && months > 0) highlighted = highlighted > 1 ? highlighted - 1 : months;
      else if (key == key::Down && months > 0) highlighted = highlighted < months ? highlighted + 1 : 1;
      else if (key == key::Home && months > 0) highlighted = 1;
      else if (key == key::End && months > 0) highlighted = months;
      else if ((key == key::Enter || key == 'g' || key == 'G') && months > 0) {
        UpdateStudentMonth(classFile, slot, figures.months[static_cast<size_t>(highlighted - 1)].month);
        again = true;
      } else if (key == 'f' || key == 'F') {
        // The form may come back with another slot, whose year is then shown; 0 closes the screen.
        slot = EditStudentOf(classFile, slot);
        if (slot == 0) return;
        again = true;
      } else if (key == 'p' || key == 'P') {
        PrintStudentYear(classFile, slot, today);
        again = true;
      }
    }
  }
}

}  // namespace rq

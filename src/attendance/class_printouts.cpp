/*
 * Builds the text of the weekly sheet and the student data list and sends it line by line to a
 * print job. Both walk the roster in slot order and pass over empty slots, while the line builders
 * fix the columns by padding or cutting.
 */
#include "attendance/class_printouts.h"

#include "data/day_code_legends.h"
#include "platform/console/console.h"
#include "platform/files/file_names.h"
#include "print/number_format.h"

namespace rq {

namespace {

// With a two-character number and a one-character sex, the boxes start after column 39, where the
// heading's day names start too, so each name stands centred over its box.
const std::string kSheetBoxes = " |     |     |     |     |     |";
constexpr int kSheetLinePauseMs = 300;
// The first page has room for the heading and 17 students, later pages 18.
constexpr int kStudentsFirstPage = 17;

std::string Spaces(size_t n) { return std::string(n, ' '); }

void PrintDataListHeading(PrintJob& job, const std::string& className) {
  job.line(Spaces(15) + "Student Data List for " + className);
}

}  // namespace

std::string ClassNameText(const std::string& classFileName) { return BaseName(classFileName); }

// FitTo("AB", 4) gives "AB" and two spaces; FitTo("ABCD", 2) gives "AB".
std::string FitTo(const std::string& text, size_t width) {
  std::string s = text.substr(0, width);
  s.resize(width, ' ');
  return s;
}

std::string SheetName(const StudentRecord& r) {
  return FitTo(r.lastName.str() + ", " + r.firstName.str(), 35);
}

std::string SheetStudentLine(int slot, const StudentRecord& r) {
  return FormatInteger(slot, 2) + " " + SheetName(r) + r.sex.str() + kSheetBoxes;
}

void PrintWeeklySheet(PrintJob& job, const ClassRosterTable& roster, const std::string& className) {
  job.titleLine();
  job.line("");
  job.line(Spaces(15) + "Attendance List for " + className + " for week of ____/____");
  job.line("");
  job.line(Spaces(39) + "   MON   TUE   WED   THU   FRI");
  for (int slot = 1; slot <= kRosterSlots; ++slot) {
    // The slot number is printed, not a running count, so an empty slot leaves a gap in the
    // numbers.
    if (!roster[slot].inUse()) continue;
    job.line(SheetStudentLine(slot, roster[slot]));
    PauseMs(kSheetLinePauseMs);
  }
  job.line("");
  for (const std::string& line : SheetLegendLines()) job.line(line);
}

std::string StudentDataFirstLine(int slot, const StudentRecord& r) {
  std::string s = FitTo(FormatInteger(slot, 2) + " " + r.lastName.str() + ",", 30);
  // The width counts from the start of the line: the first name begins at column 31 and has 20
  // characters before the sex at column 51.
  s = FitTo(s + r.firstName.str(), 50);
  return s + r.sex.str() + "  " + r.phonePrefix.str() + "-" + r.phoneNumber.str();
}

std::string StudentDataSecondLine(const StudentRecord& r) {
  std::string s = FitTo("   " + r.street.str() + ", ", 30);
  // The street is cut to end by column 30, and the city gets columns 34 to 50.
  s = FitTo(s + "   " + r.city.str(), 50);
  return (s + "   " + r.busRoute.str() + Spaces(15)).substr(0, 80);
}

void PrintStudentDataList(PrintJob& job, const ClassRosterTable& roster,
                          const std::string& className) {
  job.titleLine();
  job.line("");
  PrintDataListHeading(job, className);
  job.line("");
  int onPage = 0;
  for (int slot = 1; slot <= kRosterSlots; ++slot) {
    if (!roster[slot].inUse()) continue;
    // Tested before a student is printed, so no page is begun without one. Student 18 opens page
    // two with the counter at 0, student 35 brings it to 17, and student 36 opens page three.
    if (++onPage > kStudentsFirstPage) {
      // The counter restarts at 0, not 1, which gives later pages 18.
      onPage = 0;
      job.formFeed();
      PrintDataListHeading(job, className);
      job.line(Spaces(20) + "(continued)");
      job.line("");
    }
    job.line(StudentDataFirstLine(slot, roster[slot]));
    job.line(StudentDataSecondLine(roster[slot]));
    job.line("");
  }
}

}  // namespace rq

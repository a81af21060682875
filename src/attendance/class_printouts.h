// The two printouts of one class: the weekly input sheet and the student
// data list. The line builders are pure; the print functions send a whole
// printout body (title line to legend or last student) for the roster given
// to the job.
#pragma once
#include <string>

#include "data/class_file.h"
#include "print/print_job.h"

namespace rq {

// The class file name without its directory ("SMITH.GR1").
std::string ClassNameText(const std::string& classFileName);
// Pads with spaces or cuts to exactly width characters.
std::string FitTo(const std::string& text, size_t width);

// Weekly input sheet.
std::string SheetName(const StudentRecord& r);
std::string SheetStudentLine(int slot, const StudentRecord& r);
// The body of the sheet, with 300 ms after each student line; no form feed.
void PrintWeeklySheet(PrintJob& job, const ClassRosterTable& roster, const std::string& className);

// Student data list: the two lines of one student.
std::string StudentDataFirstLine(int slot, const StudentRecord& r);
std::string StudentDataSecondLine(const StudentRecord& r);
// The body of the list with its page breaks; no final form feed.
void PrintStudentDataList(PrintJob& job, const ClassRosterTable& roster,
                          const std::string& className);

}  // namespace rq

#include <string>

#include "attendance/attendance_procedures.h"
#include "attendance/class_printouts.h"
#include "attendance/class_procedure_steps.h"
#include "data/class_file.h"
#include "print/printer.h"
#include "ui/colours.h"
#include "ui/draw.h"
#include "ui/pickers.h"

namespace rq {

namespace {

using PrintBody = void (*)(const ClassRosterTable&, const std::string&);

void printClassOf(const char* gradeTitle, const char* classTitle, const char* jobTitle,
                  PrintBody body) {
  int grade = gradeLevelPicker(gradeTitle);
  if (grade == 0) return;
  for (;;) {
    std::string classFile = classPicker(ClassMask(grade), classTitle);
    if (classFile.empty()) return;
    ClassRead read = ReadClassOrAbort(classFile, 23, " Corrupt File - Process Aborting ");
    if (read == ClassRead::Missing) continue;
    if (read == ClassRead::Corrupt) return;
    // Not ready: the message has been shown; the user may ready the printer
    // and pick the class again.
    if (!PrinterReadyOrShowState()) continue;
    drawBox(15, 9, 65, 15, Frame::Single, helpAttr());
    writeCentredIn(15, 65, 12, " Please Wait - Printing Class List ", helpAttr());
    PrintJobName(std::string(jobTitle) + " " + ClassNameText(classFile));
    body(ClassRoster(), ClassNameText(classFile));
    PrintFormFeed();
    EndPrintJob();
    WaitWhilePrinterBusy();
  }
}

}  // namespace

void PrintClassList() {
  printClassOf(" Select Grade Level of Class to Print ", " Select Class to Print ", "Class List",
               PrintWeeklySheet);
}

void PrintStudentData() {
  printClassOf(" Select Grade Level for Print List ", " Select Class for List ", "Student Data",
               PrintStudentDataList);
}

}  // namespace rq

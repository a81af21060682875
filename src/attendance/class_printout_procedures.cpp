/*
 * Prints classes of one grade level, one pick after another, until the user leaves the class
 * picker. Both menu procedures pass their titles and a body function to one shared routine, which
 * runs the class step and opens a print job for each class read whole. The body sends the lines;
 * the routine then adds the last form feed and finishes the job, so a body must not end with a
 * form feed itself.
 */
#include <string>

#include "attendance/attendance_procedures.h"
#include "attendance/class_printouts.h"
#include "attendance/class_step.h"
#include "data/class_file.h"
#include "print/print_job.h"
#include "ui/colours.h"
#include "ui/draw.h"
#include "ui/pickers.h"

namespace rq {

namespace {

using PrintBody = void (*)(PrintJob&, const ClassRosterTable&, const std::string&);

void PrintClassOf(const char* gradeTitle, const char* classTitle, const char* jobTitle,
                  PrintBody body) {
  ClassStep step;
  step.texts = {gradeTitle, classTitle, 23, " Corrupt File - Process Aborting "};
  step.gradeOnce = true;
  // With Look, hold() succeeds without taking the file, so a printout is not refused because
  // another copy holds the class.
  step.use = ClassUse::Look;
  RunClassStep(step, [&](ChosenClass& chosen) {
    // Not ready: the message has been shown; the user may ready the printer
    // and pick the class again.
    const std::string name = ClassNameText(chosen.file());
    PrintJob job(std::string(jobTitle) + " " + name);
    if (!job.ready()) return AfterClass::PickAnother;
    DrawBox(15, 9, 65, 15, Frame::Single, HelpAttr());
    WriteCentredIn(15, 65, 12, " Please Wait - Printing Class List ", HelpAttr());
    body(job, chosen.roster(), name);
    job.formFeed();
    job.finish(AfterPrinting::WaitWhileBusy);
    return AfterClass::PickAnother;
  });
}

}  // namespace

void PrintClassList() {
  PrintClassOf(" Select Grade Level of Class to Print ", " Select Class to Print ", "Class List",
               PrintWeeklySheet);
}

void PrintStudentData() {
  PrintClassOf(" Select Grade Level for Print List ", " Select Class for List ", "Student Data",
               PrintStudentDataList);
}

}  // namespace rq

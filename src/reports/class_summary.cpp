/*
 * Takes the user from month to grade level to class, then counts the class, shows its summary on
 * screen and offers to print it. ClassSummaryFlow makes the choices and calls ClassSummaryReport,
 * which builds the lines once and uses them for both Preview and PrintSummaryLines. A failed
 * count, a month without school days or a refused question ends the report early and returns to
 * the class picker.
 */
#include "reports/class_summary.h"

#include <optional>

#include "data/calendar_file.h"
#include "data/class_file.h"
#include "file_procedures/data_file_dialogue.h"
#include "platform/files/file_names.h"
#include "platform/console/keys.h"
#include "reports/progress_box.h"
#include "reports/report_procedures.h"
#include "reports/summary_lines.h"
#include "reports/tally_class_month.h"
#include "ui/colours.h"
#include "ui/draw.h"
#include "ui/field_reader.h"
#include "ui/list_view.h"
#include "ui/pickers.h"
#include "data/grade_levels.h"
#include "data/month_names.h"

namespace rq {

namespace {

constexpr int kPrinterMessageColumn = 27;
// With more than this many students the printout takes two pages.
constexpr size_t kOnePageStudents = 30;
constexpr size_t kFirstPageStudents = 26;

void Preview(const std::vector<std::string>& lines) {
  ClearScreen();
  DrawBox(1, 1, 80, 5, Frame::Single, HelpAttr());
  WriteCentred(2, " Class Summary Printout Preview ", HelpAttr());
  WriteCentred(3, " Use the Page UP, Page DOWN and ", HelpAttr());
  WriteCentred(4, " the ARROW keys to scroll display ", HelpAttr());
  DrawBox(1, 21, 80, 25, Frame::Single, HelpAttr());
  WriteCentred(22, " Press the ESC key when finished ", HelpAttr());
  WriteCentred(23, " previewing the Class Summary ", HelpAttr());
  WriteCentred(24, " You may then print the Summmary ", HelpAttr());
  std::vector<std::string> shown;
  shown.reserve(lines.size());
  // Only these copies go through PreviewLine; the caller's lines stay as they are for the printer.
  for (const std::string& l : lines) shown.push_back(PreviewLine(l));
  // The frame stands on columns 2 and 78, leaving 75 columns of text.
  ShowListView(shown, 2, 6, 78, 20);
}

}  // namespace

void PrintSummaryLines(PrintJob& job, const std::vector<std::string>& lines, size_t students) {
  // Counted in lines, heading included: 31 students put 26 on the first page and 5 on the second.
  // With 30 or fewer the break is set to the line count, which the loop never reaches.
  size_t breakBefore = students > kOnePageStudents ? kSummaryHeadingLines + kFirstPageStudents
                                                   : lines.size();
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i == breakBefore) {
      job.formFeed();
      for (size_t h = 0; h < kSummaryHeadingLines; ++h) job.line(lines[h]);
    }
    job.line(lines[i]);
  }
  job.formFeed();
}

void ClassSummaryReport(const std::string& classFileName, const std::string& monthText,
                        const std::string& titleSuffix) {
  ClassTables tables;
  std::optional<ClassCount> count = TallyClassMonth(classFileName, monthText, tables);
  // No count means nothing to show, and no message is added here.
  if (!count) return;
  if (count->range.empty()) {
    ClearScreen();
    MessageCentred(" No school days found for this month ");
    return;
  }
  // The text must be a number from 1 to 12, since month - 1 indexes MonthNames below: "01" gives
  // index 0.
  int month = std::stoi(monthText);
  std::vector<std::string> lines =
      SummaryLines(*count, tables.roster, tables.calendar, month, titleSuffix);
  Preview(lines);
  ClearScreen();
  YesNoResult answer = ReadYesNo(30, 12, "Print this report?", Offered::No);
  // Esc refuses the printout even if the answer field stands at yes.
  if (answer.yes && answer.lastKey != key::Esc) {
    PrintJob job("Class Summary " + BaseName(classFileName) + " " +
                 MonthNames[static_cast<size_t>(month - 1)]);
    if (job.ready(kPrinterMessageColumn)) {
      ProgressBox(" Please Wait - Print Report ", HelpAttr());
      // The page break depends on the number of students, not on the number of lines.
      PrintSummaryLines(job, lines, count->students.size());
      job.finish(AfterPrinting::Return);
    }
  }
}

std::string SummaryTitleSuffix(const std::string& classFileName, int gradeLevel) {
  std::string name = BaseName(classFileName);
  size_t dot = name.rfind('.');
  // Only the last dot and what follows go, so "A.B.G" keeps "A.B".
  if (dot != std::string::npos) name.resize(dot);
  std::string label = GradeLevelOf(gradeLevel).label;
  // The end of a long label is kept: one of 20 characters loses its first two.
  if (label.size() > 18) label = label.substr(label.size() - 18);
  return name + " - " + label;
}

// Each loop goes back one choice: an empty class name returns to the grade levels, grade 0 to the
// months, and Esc at the months leaves. After a report the class picker opens again with the same
// month and grade.
void ClassSummaryFlow() {
  for (;;) {
    ClearScreen();
    EscBox(" Press ESC to QUIT ");
    PickResult month = MonthPicker("Produce Summary for Which Month");
    if (month.lastKey == key::Esc) {
      ClearScreen();
      return;
    }
    for (;;) {
      int grade = GradeLevelPicker(" Select Grade Level Of Class for Report ");
      if (grade == 0) break;
      std::string mask = ClassMask(grade);
      for (;;) {
        std::string name = ClassPicker(mask, " Select Class for Report ");
        if (name.empty()) break;
        // The flow reads the class calendar first, so its messages come
        // before the count's; the count reads it again with the class.
        SchoolCalendarTable calendar;
        (void)ReadCalendar(ClassCalendarName(name), calendar);
        ClassSummaryReport(name, MonthText(month.item), SummaryTitleSuffix(name, grade));
      }
    }
  }
}

}  // namespace rq

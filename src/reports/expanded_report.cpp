#include "reports/expanded_report.h"

#include <array>
#include <optional>
#include <vector>

#include "data/calendar_file.h"
#include "data/class_file.h"
#include "data/class_file_name.h"
#include "file_procedures/data_file_dialogue.h"
#include "platform/files/file_names.h"
#include "platform/files/file_reading.h"
#include "platform/files/folders.h"
#include "platform/console/keys.h"
#include "print/number_format.h"
#include "print/print_job.h"
#include "print/printer.h"
#include "reports/progress_box.h"
#include "reports/report_month.h"
#include "reports/report_procedures.h"
#include "reports/classes_counted_ahead.h"
#include "ui/colours.h"
#include "ui/draw.h"
#include "ui/pickers.h"
#include "data/grade_levels.h"
#include "data/month_names.h"
#include "data/name_order.h"

namespace rq {

namespace {


// The classes whose calendar gives the page headings their dates.
const char* const kFirstGradeMask = "*.GR1";

const char* const kColumnHeading =
    "     Class Name     " " Males " "Females" "  Total " "Attendance" " Absences " " Average";

// LineCount limits: after a sub-totals block and after a label or class line.
constexpr int kHeadingLineCount = 6;
constexpr int kSubTotalsLimit = 50;
constexpr int kLineLimit = 55;

struct ExpandedPrintout {
  PrintJob& job;
  int month = 0;
  int lineCount = 0;
  // The class files do not change during the run, so the heading dates are
  // looked up once rather than with a directory search on every page.
  std::optional<std::pair<std::string, std::string>> dates;
  // The first first-grade class the report's own directory search met.
  std::string firstOfGrade1;

  void heading() {
    if (!dates) dates = MonthDates(month, firstOfGrade1);
    const auto& [first, last] = *dates;
    job.titleLine();
    job.line("");
    job.line("      Expanded Monthly Summary Report For " + first + " THROUGH " + last);
    job.line("");
    job.line(kColumnHeading);
    lineCount = kHeadingLineCount;
  }
  void pageBreak() {
    job.formFeed();
    heading();
  }
  void count(int lines, int limit) {
    lineCount += lines;
    if (lineCount > limit) pageBreak();
  }
};

std::string LastChars(const std::string& s, size_t n) {
  return s.size() > n ? s.substr(s.size() - n) : s;
}

bool ReadDatesFrom(const std::string& classFile, int month,
                   std::pair<std::string, std::string>& dates) {
  std::string calendar = ClassCalendarName(classFile);
  if (!FileExists(ResolveName(calendar))) return false;
  SchoolCalendarTable table;
  // One that cannot be read leaves the table empty, and the month with it.
  (void)ReadCalendar(calendar, table);
  MonthRange range = MonthRangeOf(table, MonthText(month));
  if (range.empty()) return false;
  dates = {table[range.first].dateText(), table[range.last].dateText()};
  return true;
}

// The label right-aligned in 20 columns, whole when wider, with room made
// for the numbers after it.
void AppendLabel(std::string& out, std::string_view label) {
  out.reserve(out.size() + (label.size() < 20 ? 20 : label.size()) + 49);
  if (label.size() < 20) out.append(20 - label.size(), ' ');
  out += label;
}

double ClassAverage(const TallyTotals& m, bool yearEnrolled) {
  return yearEnrolled && m.enrolled > 0 ? (m.enrolled - m.absent) / m.enrolled * 100 : 0;
}

// The class's line from the readers' figures, as AppendExpandedClassLine
// makes it from the month's totals: its days are whole half days, written
// without the rounding of other numbers.
void AppendCountedClassLine(std::string& out, std::string_view classFileName,
                            const ClassFigures& f, const TallyTotals& month) {
  AppendLabel(out, classFileName);
  AppendInteger(out, f.males, 6);
  AppendInteger(out, f.females, 6);
  AppendInteger(out, f.males + f.females, 7);
  AppendHalves(out, f.enrolledHalves, 10);
  AppendHalves(out, f.absentHalves, 10);
  AppendNumber(out, ClassAverage(month, f.yearEnrolled), 10, 4);
}

}  // namespace

int GroupOfGrade(int g) {
  if (g <= 1) return 1;
  if (g == 2) return 2;
  if (g <= 5) return 3;
  if (g <= 12) return 4;
  if (g == 13) return 5;
  if (g <= 15) return 6;
  return 7;
}

double GroupAverage(const TallyTotals& g) {
  return g.enrolled > 0 ? (g.enrolled - g.absent) / g.enrolled * 100 : 0;
}

namespace {
void AppendExpandedDataLine(std::string& out, std::string_view label, int64_t males,
                            int64_t females, double enrolled, double absent, double average) {
  AppendLabel(out, label);
  AppendInteger(out, males, 6);
  AppendInteger(out, females, 6);
  AppendInteger(out, males + females, 7);
  AppendNumber(out, enrolled, 10, 1);
  AppendNumber(out, absent, 10, 1);
  AppendNumber(out, average, 10, 4);
}
}  // namespace

std::string ExpandedDataLine(std::string_view label, int64_t males, int64_t females,
                             double enrolled, double absent, double average) {
  std::string line;
  AppendExpandedDataLine(line, label, males, females, enrolled, absent, average);
  return line;
}

std::string ExpandedClassLine(std::string_view classFileName, const ClassCount& c) {
  return ExpandedClassLine(classFileName, c.month, c.year.enrolled > 0);
}

void AppendExpandedClassLine(std::string& out, std::string_view classFileName,
                             const TallyTotals& m, bool yearEnrolled) {
  AppendExpandedDataLine(out, classFileName, m.males, m.females, m.enrolled, m.absent,
                         ClassAverage(m, yearEnrolled));
}

std::string ExpandedClassLine(std::string_view classFileName, const TallyTotals& m,
                              bool yearEnrolled) {
  std::string line;
  AppendExpandedClassLine(line, classFileName, m, yearEnrolled);
  return line;
}

std::string SubTotalsLine(const TallyTotals& g) {
  return ExpandedDataLine("sub-totals   -----> ", g.males, g.females, g.enrolled, g.absent,
                          GroupAverage(g));
}

std::string TotalsLine(const TallyTotals& g) {
  return ExpandedDataLine("     TOTALS  -----> ", g.males, g.females, g.enrolled, g.absent,
                          GroupAverage(g));
}


std::string GenerationDateLine(const CivilDate& d) {
  return "                      This report generated on " + std::to_string(d.month) + "/" +
         std::to_string(d.day) + "/" + std::to_string(d.year);
}

std::pair<std::string, std::string> MonthDates(int month) {
  const std::vector<std::string> firstGrade = FilesInNameOrder(kFirstGradeMask);
  return MonthDates(month, firstGrade.empty() ? std::string() : firstGrade.front());
}

std::pair<std::string, std::string> MonthDates(int month, const std::string& firstOfGrade1) {
  ClearScreen();
  std::pair<std::string, std::string> dates;
  if (!firstOfGrade1.empty() && ReadDatesFrom(firstOfGrade1, month, dates)) return dates;
  for (int grade = 1; grade <= kGradeLevels; ++grade) {
    for (const std::string& f : FilesInNameOrder(ClassMask(grade)))
      if (ReadDatesFrom(f, month, dates)) return dates;
  }
  return {std::string(8, ' '), std::string(8, ' ')};
}

void ExpandedMonthlyReport(const CivilDate& today) {
  GroupTotals groups{};
  const int reportMonth = PickReportMonth();
  if (reportMonth == 0) return;

  // One job from the first line to the last, whatever messages a damaged
  // class shows on the way.
  PrintJob job(std::string("Expanded Monthly Report ") +
               MonthNames[static_cast<size_t>(reportMonth - 1)]);
  if (!job.ready()) return;
  std::string month = MonthText(reportMonth);
  ExpandedPrintout out{job, reportMonth, 0, std::nullopt, {}};
  int current = 1;
  // One directory search for the whole run; each grade takes its classes
  // from it in name order.
  ClassTables tables;
  {
    // Each class counted whole gets its printed line on the reader that
    // counted it.
    ClassesCountedAhead ahead(month, [](std::string& line, std::string_view name,
                                        const ClassFigures& f) {
      AppendCountedClassLine(line, name, f, f.month());
    });
    // The walk hands each class over as it meets it, in the folder's order;
    // the readers begin at once and the report is handed them by grade
    // level, each in name order.
    ForEachFile("*.g*", ".", [&](const std::string& file) {
      if (const int grade = GradeLevelOfClassFile(file))
        ahead.add(file, static_cast<uint8_t>(grade));
      // The same search the headings' dates would make, so it is not made
      // again: the first of grade 1 in name order.
      if (MaskMatches(kFirstGradeMask, file) &&
          (out.firstOfGrade1.empty() || NameBefore(file, out.firstOfGrade1)))
        out.firstOfGrade1 = file;
      return true;
    });
    ahead.walked();
    ProgressPace pace(ahead.size());
    size_t next = 0;
    for (int i = 1; i <= kGradeLevels; ++i) {
      const GradeLevel& grade = GradeLevelOf(i);
      if (i == 1) out.heading();
      if (GroupOfGrade(i) != current) {
        job.line(SubTotalsLine(groups[static_cast<size_t>(current - 1)]));
        job.line("");
        current = GroupOfGrade(i);
        out.count(2, kSubTotalsLimit);
      }
      job.line(LastChars(grade.label, 18));
      out.count(1, kLineLimit);
      TallyTotals& group = groups[static_cast<size_t>(current - 1)];
      // Every figure is a whole number or a multiple of one half, so the
      // sums are the same in any order.
      for (; next < ahead.size() && ahead.at(next).group == i; ++next) {
        const CountedClass c = ahead.at(next);
        if (c.figures) {
          // Only a box the terminal is sent is drawn.
          if (pace.nextIsShown()) ShowCalculating(std::string(c.name));
          job.line(c.line);
          group += c.figures->month();
        } else if (const std::string file(c.name);
                   std::optional<ClassCount> count = TallyClassMonth(file, month, tables)) {
          job.line(ExpandedClassLine(file, *count));
          group += count->month;
        }
        // A class that could not be counted prints no line but takes its
        // place in the page's line count all the same.
        out.count(1, kLineLimit);
        pace.step();
      }
      ClearScreen(StandardAttr());
      PleaseWait(std::string("Finished with ") + grade.label);
    }
  }
  job.line(SubTotalsLine(groups[static_cast<size_t>(current - 1)]));
  job.line("");
  if (out.lineCount > kSubTotalsLimit) out.pageBreak();

  TallyTotals& total = groups[7];
  for (size_t g = 0; g < 7; ++g) total += groups[g];
  job.line("");
  job.line(TotalsLine(total));
  job.line(GenerationDateLine(today));
  job.formFeed();
  job.finish(AfterPrinting::WaitWhileBusy);
}

}  // namespace rq

#include "reports/district_summary.h"

#include <optional>

#include "platform/files/folders.h"
#include "platform/console/keys.h"
#include "print/number_format.h"
#include "print/print_job.h"
#include "print/printer.h"
#include "reports/progress_box.h"
#include "reports/report_month.h"
#include "reports/report_procedures.h"
#include "reports/classes_counted_ahead.h"
#include "ui/draw.h"
#include "ui/pickers.h"
#include "data/month_names.h"
#include "data/name_order.h"

namespace rq {

namespace {

constexpr int kWidth = 10;

std::string Days(double v) { return FormatNumber(v, kWidth, 1); }
std::string Counted(int64_t v) { return FormatInteger(v, kWidth); }
// Evaluated in this order so the printed digits are those of the old report.
double Percentage(double enrolled, double absent) {
  return 100 * (1 - 1 / (enrolled / absent));
}

// The tardy, transfer and head-count lines read the same for the month and
// the year but for their labels.
struct CountLabels {
  const char* tardies;
  const char* inWithin;
  const char* outWithin;
  const char* inOutside;
  const char* outOutside;
  const char* males;
  const char* females;
};

constexpr CountLabels kMonthLabels = {
    "      District Monthly Tardies                    = ",
    "      Monthly Transfers In  [in-district]         = ",
    "      Monthly Transfers Out [in-district]         = ",
    "      Monthly Transfers In  [out-district]        = ",
    "      Monthly Transfers Out [out-district]        = ",
    "      Male Students for Month                     = ",
    "      Female Students for Month                   = "};

constexpr CountLabels kYearLabels = {
    "      District Yearly Tardies                     = ",
    "      Yearly Transfers In  [in-district]          = ",
    "      Yearly Transfers Out [in-district]          = ",
    "      Yearly Transfers In  [out-district]         = ",
    "      Yearly Transfers Out [out-district]         = ",
    "      Male Students for Year                      = ",
    "      Female Students for Year                    = "};

void AddCountLines(std::vector<std::string>& l, const TallyTotals& t, const CountLabels& label) {
  l.push_back(label.tardies + Counted(t.tardies));
  l.push_back("");
  l.push_back(label.inWithin + Counted(t.transfers.inWithin));
  l.push_back(label.outWithin + Counted(t.transfers.outWithin));
  l.push_back("");
  l.push_back(label.inOutside + Counted(t.transfers.inOutside));
  l.push_back(label.outOutside + Counted(t.transfers.outOutside));
  l.push_back("");
  l.push_back("");
  l.push_back(label.males + Counted(t.males));
  l.push_back(label.females + Counted(t.females));
}

}  // namespace

std::vector<std::string> DistrictSummaryLines(const DistrictTotalsRecord& totals, int month) {
  const TallyTotals& m = totals.month;
  const TallyTotals& y = totals.year;
  std::vector<std::string> l;
  l.push_back(TitleLine());
  l.push_back("");
  l.push_back(std::string("       Summary Report Through the Month of ") + MonthNames[month - 1]);
  l.push_back("");
  if (m.absent > 0)
    l.push_back("      District Monthly Attendance Percentage      = " +
                FormatNumber(Percentage(m.enrolled, m.absent), kWidth, 6));
  else
    l.push_back("      District Monthly Attendance Percentage      = 100.000");
  l.push_back("      District Monthly Enrollment Days            = " + Days(m.enrolled));
  l.push_back("      District Monthly Absences                   = " + Days(m.absent));
  AddCountLines(l, m, kMonthLabels);
  l.push_back("");
  l.push_back("");
  l.push_back("");
  // There is no fixed line for a year without absences: the line is left out.
  if (y.absent > 0)
    l.push_back("      District Year-to-Date Attendance Percentage = " +
                FormatNumber(Percentage(y.enrolled, y.absent), kWidth, 6));
  l.push_back("      District Yearly Enrollment Days             = " + Days(y.enrolled));
  l.push_back("      District Yearly Attendance Days             = " +
              Days(y.enrolled - y.absent));
  l.push_back("      District Yearly Absences                    = " + Days(y.absent));
  AddCountLines(l, y, kYearLabels);
  return l;
}

void DistrictSummary() {
  const int reportMonth = PickReportMonth();
  if (reportMonth == 0) return;
  PrintJob job(std::string("Monthly Report ") + MonthNames[static_cast<size_t>(reportMonth - 1)]);
  if (!job.ready()) return;
  std::string month = MonthText(reportMonth);
  DistrictTotalsRecord totals;
  ClassTables tables;
  {
    // The classes are shown or counted after the walk, in name order,
    // once their number gives the progress its pace.
    ClassesCountedAhead ahead(month);
    ForEachFile("*.g*", ".", [&](const std::string& name) {
      ahead.add(name);
      return true;
    });
    ahead.walked();
    ProgressPace pace(ahead.size());
    for (size_t i = 0; i < ahead.size(); ++i) {
      const CountedClass c = ahead.at(i);
      if (c.figures) {
        // Only a box the terminal is sent is drawn.
        if (pace.nextIsShown()) ShowCalculating(std::string(c.name));
      } else if (std::optional<ClassCount> count =
                     TallyClassMonth(std::string(c.name), month, tables))
        totals += *count;
      pace.step();
    }
    // Every figure is a whole number or a multiple of one half, so the sums
    // come out the same in any order.
    const DistrictTotalsRecord counted = ahead.totals();
    totals.month += counted.month;
    totals.year += counted.year;
  }
  ClearScreen();
  // The printer may have gone off line while the classes were counted.
  if (!job.ready()) return;
  PleaseWait(" Please Wait - Printing Report");
  for (const std::string& line : DistrictSummaryLines(totals, reportMonth)) job.line(line);
  job.formFeed();
  job.finish(AfterPrinting::WaitWhileBusy);
}

}  // namespace rq

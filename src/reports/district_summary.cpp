#include "reports/district_summary.h"

#include "platform/folders.h"
#include "platform/keys.h"
#include "print/number_format.h"
#include "print/printer.h"
#include "reports/report_month.h"
#include "reports/report_procedures.h"
#include "reports/tally_class_month.h"
#include "ui/draw.h"
#include "ui/pickers.h"
#include "ui/tables.h"

namespace rq {

namespace {

constexpr int kWidth = 10;

std::string days(double v) { return formatNumber(v, kWidth, 1); }
std::string heads(double v) { return formatNumber(v, kWidth, 0); }
std::string counted(long long v) { return formatInteger(v, kWidth); }
// Evaluated in this order so the printed digits are those of the old report.
double percentage(double enrolled, double absent) {
  return 100 * (1 - 1 / (enrolled / absent));
}

}  // namespace

std::vector<std::string> DistrictSummaryLines(const DistrictTotalsRecord& t, int month) {
  std::vector<std::string> l;
  l.push_back(TitleLine());
  l.push_back("");
  l.push_back(std::string("       Summary Report Through the Month of ") + MonthNames[month - 1]);
  l.push_back("");
  if (t.MonthAbsent > 0)
    l.push_back("      District Monthly Attendance Percentage      = " +
                formatNumber(percentage(t.MonthEnrolled, t.MonthAbsent), kWidth, 6));
  else
    l.push_back("      District Monthly Attendance Percentage      = 100.000");
  l.push_back("      District Monthly Enrollment Days            = " + days(t.MonthEnrolled));
  l.push_back("      District Monthly Absences                   = " + days(t.MonthAbsent));
  l.push_back("      District Monthly Tardies                    = " + counted(t.MonthTardies));
  l.push_back("");
  l.push_back("      Monthly Transfers In  [in-district]         = " + counted(t.MonthInWithin));
  l.push_back("      Monthly Transfers Out [in-district]         = " + counted(t.MonthOutWithin));
  l.push_back("");
  l.push_back("      Monthly Transfers In  [out-district]        = " + counted(t.MonthInOutside));
  l.push_back("      Monthly Transfers Out [out-district]        = " + counted(t.MonthOutOutside));
  l.push_back("");
  l.push_back("");
  l.push_back("      Male Students for Month                     = " + heads(t.MonthMales));
  l.push_back("      Female Students for Month                   = " + heads(t.MonthFemales));
  l.push_back("");
  l.push_back("");
  l.push_back("");
  // There is no fixed line for a year without absences: the line is left out.
  if (t.YearAbsent > 0)
    l.push_back("      District Year-to-Date Attendance Percentage = " +
                formatNumber(percentage(t.YearEnrolled, t.YearAbsent), kWidth, 6));
  l.push_back("      District Yearly Enrollment Days             = " + days(t.YearEnrolled));
  l.push_back("      District Yearly Attendance Days             = " +
              days(t.YearEnrolled - t.YearAbsent));
  l.push_back("      District Yearly Absences                    = " + days(t.YearAbsent));
  l.push_back("      District Yearly Tardies                     = " + counted(t.YearTardies));
  l.push_back("");
  l.push_back("      Yearly Transfers In  [in-district]          = " + counted(t.YearInWithin));
  l.push_back("      Yearly Transfers Out [in-district]          = " + counted(t.YearOutWithin));
  l.push_back("");
  l.push_back("      Yearly Transfers In  [out-district]         = " + counted(t.YearInOutside));
  l.push_back("      Yearly Transfers Out [out-district]         = " + counted(t.YearOutOutside));
  l.push_back("");
  l.push_back("");
  l.push_back("      Male Students for Year                      = " + heads(t.YearMales));
  l.push_back("      Female Students for Year                    = " + heads(t.YearFemales));
  return l;
}

void DistrictSummary() {
  ResetClassTotals();
  ResetDistrictTotals();
  const int reportMonth = PickReportMonth();
  if (reportMonth == 0) return;
  std::string month = monthText(reportMonth);
  for (const std::string& file : findFiles("*.g*"))
    TallyClassMonth(file, month, TallyMode::TallyOnly, "");
  clearScreen();
  if (!PrinterReadyOrShowState()) return;
  pleaseWait(" Please Wait - Printing Report");
  PrintJobName(std::string("Monthly Report ") + MonthNames[static_cast<size_t>(reportMonth - 1)]);
  for (const std::string& line : DistrictSummaryLines(DistrictTotals(), reportMonth))
    PrintLine(line);
  PrintFormFeed();
  WaitWhilePrinterBusy();
  EndPrintJob();
}

}  // namespace rq

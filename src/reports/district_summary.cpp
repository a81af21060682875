#include "reports/district_summary.h"

#include <optional>

#include "platform/folders.h"
#include "platform/keys.h"
#include "platform/read_ahead.h"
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
std::string counted(int64_t v) { return formatInteger(v, kWidth); }
// Evaluated in this order so the printed digits are those of the old report.
double percentage(double enrolled, double absent) {
  return 100 * (1 - 1 / (enrolled / absent));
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
                formatNumber(percentage(m.enrolled, m.absent), kWidth, 6));
  else
    l.push_back("      District Monthly Attendance Percentage      = 100.000");
  l.push_back("      District Monthly Enrollment Days            = " + days(m.enrolled));
  l.push_back("      District Monthly Absences                   = " + days(m.absent));
  l.push_back("      District Monthly Tardies                    = " + counted(m.tardies));
  l.push_back("");
  l.push_back("      Monthly Transfers In  [in-district]         = " + counted(m.transfers.inWithin));
  l.push_back("      Monthly Transfers Out [in-district]         = " + counted(m.transfers.outWithin));
  l.push_back("");
  l.push_back("      Monthly Transfers In  [out-district]        = " + counted(m.transfers.inOutside));
  l.push_back("      Monthly Transfers Out [out-district]        = " + counted(m.transfers.outOutside));
  l.push_back("");
  l.push_back("");
  l.push_back("      Male Students for Month                     = " + counted(m.males));
  l.push_back("      Female Students for Month                   = " + counted(m.females));
  l.push_back("");
  l.push_back("");
  l.push_back("");
  // There is no fixed line for a year without absences: the line is left out.
  if (y.absent > 0)
    l.push_back("      District Year-to-Date Attendance Percentage = " +
                formatNumber(percentage(y.enrolled, y.absent), kWidth, 6));
  l.push_back("      District Yearly Enrollment Days             = " + days(y.enrolled));
  l.push_back("      District Yearly Attendance Days             = " +
              days(y.enrolled - y.absent));
  l.push_back("      District Yearly Absences                    = " + days(y.absent));
  l.push_back("      District Yearly Tardies                     = " + counted(y.tardies));
  l.push_back("");
  l.push_back("      Yearly Transfers In  [in-district]          = " + counted(y.transfers.inWithin));
  l.push_back("      Yearly Transfers Out [in-district]          = " + counted(y.transfers.outWithin));
  l.push_back("");
  l.push_back("      Yearly Transfers In  [out-district]         = " + counted(y.transfers.inOutside));
  l.push_back("      Yearly Transfers Out [out-district]         = " + counted(y.transfers.outOutside));
  l.push_back("");
  l.push_back("");
  l.push_back("      Male Students for Year                      = " + counted(y.males));
  l.push_back("      Female Students for Year                    = " + counted(y.females));
  return l;
}

void DistrictSummary() {
  const int reportMonth = PickReportMonth();
  if (reportMonth == 0) return;
  std::string month = monthText(reportMonth);
  DistrictTotalsRecord totals;
  const std::vector<std::string> classes = findFiles("*.g*");
  std::vector<std::string> files;
  files.reserve(2 * classes.size());
  AddFilesInReadingOrder(classes, files);
  ReadAhead ahead(std::move(files));
  for (const std::string& file : classes)
    if (std::optional<ClassCount> count = TallyClassMonth(file, month)) totals += *count;
  clearScreen();
  if (!PrinterReadyOrShowState()) return;
  pleaseWait(" Please Wait - Printing Report");
  PrintJobName(std::string("Monthly Report ") + MonthNames[static_cast<size_t>(reportMonth - 1)]);
  for (const std::string& line : DistrictSummaryLines(totals, reportMonth))
    PrintLine(line);
  PrintFormFeed();
  WaitWhilePrinterBusy();
  EndPrintJob();
}

}  // namespace rq

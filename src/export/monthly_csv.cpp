/*
 * Appends one class's monthly figures to a text as CSV rows. The months come from the calendar or
 * from onlyMonth; each is turned into a range of calendar entries, counted over the roster, and
 * written as 13 fields in the header's order. AddMonths in the SQLite export reads the same rows
 * back by position, so a column moved here has to move there too.
 */
#include "export/monthly_csv.h"

#include <vector>

#include "calendar/dates.h"
#include "csv/csv.h"
#include "print/number_format.h"
#include "reports/class_count.h"
#include "reports/expanded_report.h"
#include "data/grade_levels.h"
#include "data/month_names.h"

namespace rq {

const std::string_view kMonthlyHeader =
    "class_file,grade,month,boys,girls,enrollment_days,absences,tardies,in_within,out_within,"
    "in_outside,out_outside,average\r\n";

namespace {

// The months of the calendar in the order their first entries come.
std::vector<int> MonthsOf(const SchoolCalendarTable& calendar) {
  std::vector<int> months;
  bool seen[13] = {};
  for (int i = 1; i < kCalendarEntries; ++i) {
    const TextField<8>& date = calendar[i].date;
    // The length is tested before the digits are read, so an undated entry is passed over; at()
    // counts from 1.
    if (date.length < 2 || date.at(1) < '0' || date.at(1) > '9' || date.at(2) < '0' ||
        date.at(2) > '9')
      continue;
    int m = (date.at(1) - '0') * 10 + (date.at(2) - '0');
    // The range test has to come before seen[m]: two digits can make up to 99, and seen ends at
    // 12.
    if (m < 1 || m > 12 || seen[m]) continue;
    seen[m] = true;
    months.push_back(m);
  }
  return months;
}

std::string Whole(long long v) { return std::to_string(v); }

}  // namespace

void AppendMonthlyRows(std::string& out, const std::string& classFile, int grade,
                       const ClassRosterTable& roster, const SchoolCalendarTable& calendar,
                       int onlyMonth) {
  const char* code = GradeLevelOf(grade).code;
  const double fullDayWeight = FullDayWeight(classFile);
  std::vector<int> months = onlyMonth ? std::vector<int>{onlyMonth} : MonthsOf(calendar);
  for (int m : months) {
    MonthRange range = MonthRangeOf(calendar, MonthText(m));
    // A month asked for that this calendar lacks gives no row; it would have no first entry to
    // take the year from.
    if (range.empty()) continue;
    ClassCount c = CountClassMonth(roster, range, fullDayWeight, CountedTotals::MonthOnly);
    std::string month = std::to_string(YearOfDateText(calendar[range.first].dateText())) + "-" +
                        MonthText(m);
    const TallyTotals& t = c.month;
    // The expanded report's percentage: the month's enrollment counts, and
    // any enrollment of the month is also one of the year to date.
    AppendCsvField(out, CsvFileName(classFile));
    for (const std::string& text : {std::string(code), month}) {
      out += ',';
      AppendCsvField(out, text);
    }
    for (const std::string& number :
         {Whole(t.males), Whole(t.females), FormatNumber(t.enrolled, 1, 1),
          FormatNumber(t.absent, 1, 1), Whole(t.tardies), Whole(t.transfers.inWithin),
          Whole(t.transfers.outWithin), Whole(t.transfers.inOutside),
          Whole(t.transfers.outOutside), FormatNumber(GroupAverage(t), 1, 4)}) {
      out += ',';
      AppendCsvNumber(out, number);
    }
    out += kCsvLineEnd;
  }
}

}  // namespace rq

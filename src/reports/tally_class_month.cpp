#include "reports/tally_class_month.h"

#include "data/calendar_file.h"
#include "data/class_file.h"
#include "platform/file_names.h"
#include "print/printer.h"
#include "ui/tables.h"
#include "reports/class_count.h"
#include "reports/class_summary.h"
#include "reports/expanded_report.h"
#include "reports/progress_box.h"
#include "ui/colours.h"
#include "ui/draw.h"

namespace rq {

void TallyClassMonth(const std::string& classFileName, const std::string& monthText,
                     TallyMode mode, const std::string& titleSuffix) {
  int month = std::stoi(monthText);
  clearScreen();
  ReadClassResult read = ReadClass(classFileName);
  // A name typed into the browser that does not exist: the reader has
  // said so, and the roster left from before is no class of this report.
  if (read == ReadClassResult::NotFound) return;
  // Without its calendar the class is counted as one without school days
  // in the month, never with whatever calendar was read before.
  bool haveCalendar = ReadCalendar(ClassCalendarName(classFileName));
  MonthRange range = haveCalendar ? MonthRangeOf(monthText) : MonthRange{};
  if (read == ReadClassResult::Incomplete) {
    clearScreen();
    messageCentred(" Corrupt File - Aborting Process ");
    return;
  }

  clearScreen();
  progressBox(" Calculating Report for " + classFileName, helpAttr());

  // The empty attendance code counts as "N"; the file is not rewritten.
  ClassRosterTable& roster = ClassRoster();
  for (int slot = 1; slot <= kRosterSlots; ++slot)
    if (IsListedStudent(roster[slot]) && roster[slot].attendanceCode.str().empty())
      roster[slot].attendanceCode.set("N");

  ClassCount count = CountClassMonth(roster, range, FullDayWeight(classFileName));
  AddToTotals(count);

  switch (mode) {
    case TallyMode::TallyOnly: break;
    case TallyMode::ClassSummary:
      if (range.empty()) {
        clearScreen();
        messageCentred(" No school days found for this month ");
        ResetClassTotals();
        break;
      }
      ClassSummaryReport(count, month, titleSuffix,
                         "Class Summary " + baseName(classFileName) + " " +
                             MonthNames[static_cast<size_t>(month - 1)]);
      break;
    case TallyMode::ExpandedLine:
      PrintLine(ExpandedClassLine(classFileName, ClassTotals(), count.yearEnrolled));
      break;
  }
}

}  // namespace rq

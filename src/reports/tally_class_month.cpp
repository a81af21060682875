/*
 * Reads one class and its calendar into the caller's tables, then counts the month from them. The
 * tables are overwritten by the next class, so whatever is needed from them must be used before
 * the next call.
 */
#include "reports/tally_class_month.h"

#include "data/calendar_file.h"
#include "data/class_file.h"
#include "file_procedures/data_file_dialogue.h"
#include "reports/progress_box.h"
#include "ui/colours.h"
#include "ui/draw.h"
#include "ui/path_text.h"

namespace rq {

std::optional<ClassCount> TallyClassMonth(const std::string& classFileName,
                                          const std::string& monthText, ClassTables& tables) {
  ClearScreen();
  ReadClassResult read = ReadClass(classFileName, tables.roster);
  // A name typed into the browser that does not exist: the reader has
  // said so.
  if (read == ReadClassResult::NotFound) return std::nullopt;
  const bool haveCalendar = ReadCalendar(ClassCalendarName(classFileName), tables.calendar);
  const MonthRange range = haveCalendar ? MonthRangeOf(tables.calendar, monthText) : MonthRange{};
  // An incomplete class is turned away only here, after the calendar was read, but before the
  // calculating box appears.
  if (read == ReadClassResult::Incomplete) {
    ClearScreen();
    MessageCentred(" Corrupt File - Aborting Process ");
    return std::nullopt;
  }

  ShowCalculating(classFileName);
  return CountClassMonth(tables.roster, range, FullDayWeight(classFileName));
}

void ShowCalculating(const std::string& classFileName) {
  ClearScreen();
  const std::string what = " Calculating Report for ";
  // The lead text takes 24 of the 76 characters, which leaves 52 for the path.
  ProgressBox(what + FitPath(classFileName, kProgressTextRoom - what.size()), HelpAttr());
}

}  // namespace rq

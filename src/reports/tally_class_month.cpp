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
                                          const std::string& monthText) {
  ClearScreen();
  ReadClassResult read = ReadClass(classFileName);
  // A name typed into the browser that does not exist: the reader has
  // said so, and the roster left from before is no class of this report.
  if (read == ReadClassResult::NotFound) return std::nullopt;
  // Without its calendar the class is counted as one without school days
  // in the month, never with whatever calendar was read before.
  bool haveCalendar = ReadCalendar(ClassCalendarName(classFileName));
  MonthRange range = haveCalendar ? MonthRangeOf(monthText) : MonthRange{};
  if (read == ReadClassResult::Incomplete) {
    ClearScreen();
    MessageCentred(" Corrupt File - Aborting Process ");
    return std::nullopt;
  }

  ClearScreen();
  const std::string what = " Calculating Report for ";
  ProgressBox(what + FitPath(classFileName, kProgressTextRoom - what.size()), HelpAttr());

  // The empty attendance code counts as "N"; the file is not rewritten.
  ClassRosterTable& roster = ClassRoster();
  for (int slot = 1; slot <= kRosterSlots; ++slot)
    if (IsListedStudent(roster[slot]) && roster[slot].attendanceCode.str().empty())
      roster[slot].attendanceCode.set("N");

  return CountClassMonth(roster, range, FullDayWeight(classFileName));
}

void AddFilesInReadingOrder(const std::vector<std::string>& classFiles,
                            std::vector<std::string>& paths) {
  for (const std::string& file : classFiles) {
    paths.push_back(file);
    paths.push_back(ClassCalendarName(file));
  }
}

}  // namespace rq

/*
 * Turns a menu choice number into a running procedure. Dispatch hands the choice to an installed
 * dispatcher if there is one, otherwise to RunMenuChoice, which looks it up in a fixed table. The
 * table also ties Customize Colors to the journal by passing it RecordColourChange.
 */
#include "app/dispatch.h"

#include <map>

#include "attendance/attendance_procedures.h"
#include "calendar/calendar_procedures.h"
#include "file_procedures/file_procedures.h"
#include "records/record_change.h"
#include "reports/report_procedures.h"
#include "ui/customize_colors.h"

namespace rq {

namespace {

// The colour file's six numbers on one line, as the journal shows them.
std::string OneLine(std::string text) {
  // Carriage returns are dropped, line feeds become blanks and trailing blanks go, so
  // "15\r\n1\r\n" gives "15 1".
  std::string line;
  for (char c : text) {
    if (c == '\r') continue;
    line += c == '\n' ? ' ' : c;
  }
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

bool RecordColourChange(const std::string& path, const std::string& before, const std::string& after) {
  JournalLine line;
  line.field = "colours";
  line.oldValue = OneLine(before);
  line.newValue = OneLine(after);
  return RecordChangeOrSay({procedure_name::Colours, path, {line}});
}

// The one dispatcher slot, shared by SetDispatcher and Dispatch. It starts as an empty function,
// which Dispatch reads as no override.
Dispatcher& Current() {
  static Dispatcher d;
  return d;
}

}  // namespace

bool RunMenuChoice(int choice) {
  // Quit (13) and the bar-only choices start nothing.
  static const std::map<int, void (*)()> kTable = {
      {11, NormalUpdate},
      {12, MassUpdate},
      {21, ClassSummaryFlow},
      {22, DistrictSummary},
      {23, [] { ExpandedMonthlyReport(SystemToday()); }},
      {31, UpdateStudentData},
      {32, PrintClassList},
      {33, PrintStudentData},
      {34, [] { TransferStudent(TransferDirection::In); }},
      {35, [] { TransferStudent(TransferDirection::Out); }},
      {41, GenerateCalendar},
      {42, [] { ReviseCalendar(""); }},
      {43, PrintCalendar},
      {44, CreateEmptyClass},
      {51, RenameClass},
      {52, EraseClass},
      {53, RenameCalendar},
      {54, EraseCalendar},
      {61, [] { CustomizeColors(RecordColourChange); }},
  };
  auto it = kTable.find(choice);
  if (it == kTable.end()) return false;
  // Runs the procedure to its end before returning; an exception such as a run-time stop passes
  // through to the caller.
  it->second();
  return true;
}

void SetDispatcher(Dispatcher dispatcher) { Current() = std::move(dispatcher); }

void Dispatch(int choice) {
  if (Current())
    Current()(choice);
  else
    RunMenuChoice(choice);
}

}  // namespace rq

/*
 * Holds the main menu as data and finds a pick in it by number. The table is built once, on the
 * first call of MainMenuTable, and handed out by const reference, so the bar, the help and the
 * dispatch all see the same entries. Each pick carries a plain function pointer; procedures that
 * need an argument are wrapped in lambdas without captures, which convert to one. The small
 * helpers above the table supply those arguments, the journal entry for a colour change and the
 * help text two picks share.
 */
#include "app/menu_table.h"

#include "attendance/attendance_procedures.h"
#include "calendar/calendar_procedures.h"
#include "companions/import_export.h"
#include "file_procedures/file_procedures.h"
#include "file_procedures/restore_from_backup.h"
#include "records/record_change.h"
#include "reports/report_procedures.h"
#include "students/attendance_letters.h"
#include "students/chronic_absence.h"
#include "students/find_student.h"
#include "ui/customize_colors.h"

namespace rq {

namespace {

// The colour file's six numbers on one line, as the journal shows them.
std::string OneLine(std::string text) {
  // Carriage returns are dropped and line feeds become spaces, so "7\r\n1\r\n" turns into "7 1 "
  // and, with the end trimmed, "7 1".
  std::string line;
  for (char c : text) {
    if (c == '\r') continue;
    line += c == '\n' ? ' ' : c;
  }
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

// Handed to CustomizeColors as its callback. The old and new texts go whole into one journal line,
// so a change to a single colour still shows the full set before and after. The result is that of
// RecordChangeOrSay.
bool RecordColourChange(const std::string& path, const std::string& before, const std::string& after) {
  JournalLine line;
  line.field = "colours";
  line.oldValue = OneLine(before);
  line.newValue = OneLine(after);
  return RecordChangeOrSay({procedure_name::Colours, path, {line}});
}

// Called inside the lambdas, so the date is read when a pick is run and not when the table is
// built; a program left open past midnight gets the new day.
DayNumber Today() {
  const CivilDate d = SystemToday();
  return DayNumberOfDate(d.year, d.month, d.day);
}

// Copied into the table when it is built, so the first call of MainMenuTable must come after this
// file's globals are set up, not from another file's static initialiser.
const std::string kTransferHelp1 = "Use for transfer students after adding";
const std::string kTransferHelp2 = "via the UPDATE STUDENT DATA option";

}  // namespace

// Order is meaning here: a pick put in the middle renumbers those after it, and a new pull-down
// moves the later ones up by ten. A pull-down can hold nine picks at most, since a tenth in the
// first would get 20, the number of the second pull-down's bar entry. MenuDefinition also has to
// fit the table and its end line into 60 lines: 6 pull-downs, 28 picks and the end line now take
// 35.
const std::vector<MenuPullDown>& MainMenuTable() {
  static const std::vector<MenuPullDown> kTable = {
      {"Attendance ",
       {"Student Attendance Updating Procedures"},
       {
           {"Normal Update", {"Normal Weekly Attendance Updating"}, NormalUpdate},
           {"Mass Update", {"Mass Changes to All Classes - (e.g. Snow Day)"}, MassUpdate},
           {"Quit", {"EXIT Rollquill"}, nullptr, true},
       }},
      {"Reports ",
       {"Student Attendance Summary Report Procedures"},
       {
           {"Class Summary", {"Student by Student Monthly Attendance Report"}, ClassSummaryFlow},
           {"Monthly Report", {"District Wide Report for Month and Year to Date Totals"},
            DistrictSummary},
           {"Expanded Monthly Report",
            {"by Class and by Grade Level Monthly and Year to Date Report"},
            [] { ExpandedMonthlyReport(SystemToday()); }},
           {"cHronic Absence", {"Students absent on 10% or more of their school days"},
            [] { ChronicAbsence(Today()); }},
           {"Attendance Letters", {"A letter to the parents of each student over the threshold"},
            [] { AttendanceLetters(Today()); }},
       }},
      {"Student Data ",
       {"Modify/Update Student Data"},
       {
           {"Update Student Data", {"Update a student's personal information"}, UpdateStudentData},
           {"Print Class List", {"Print out a blank weekly class attendance input sheet"},
            PrintClassList},
           {"pRint Student Data", {"Print a class's student information"}, PrintStudentData},
           {"transfer student In", {kTransferHelp1, kTransferHelp2},
            [] { TransferStudent(TransferDirection::In); }},
           {"transfer student Out", {kTransferHelp1, kTransferHelp2},
            [] { TransferStudent(TransferDirection::Out); }},
           {"Find Student", {"Find a student in every class by part of the name"},
            [] { FindStudent(Today()); }},
           {"one student's Year", {"A student's attendance month by month and year to date"},
            [] { OneStudentsYear(Today()); }},
       }},
      {"sTartup ",
       {"Beginning of Year procedures"},
       {
           {"Generate Calendar", {"Create District Wide Master Calendars"}, GenerateCalendar},
           {"Revise Calendar", {"Make corrections to Master Calendars"}, [] { ReviseCalendar(""); }},
           {"Print Calendar", {"Print Hardcopy of District Master Calendar(s)"}, PrintCalendar},
           {"Create Empty Class", {"Create Empty Class file to populate"}, CreateEmptyClass},
       }},
      {"Error Recovery ",
       {"Delete or Rename data files"},
       {
           {"Rename Class File", {"Rename Existing Class File"}, RenameClass},
           {"Erase Class File", {"PERMANENT Deletion of existing class file"}, EraseClass},
           {"reName Calendar", {"Rename District Master Calendar"}, RenameCalendar},
           {"Delete Calendar", {"PERMANENT Deletion of District Master Calendar"}, EraseCalendar},
           {"restore from Backup", {"Put back a class file or calendar from its backups"},
            RestoreFromBackup},
       }},
      {"Utilities",
       {"Program User Utilities"},
       {
           {"Customize Colors", {"Change Default Program Colors"},
            [] { CustomizeColors(RecordColourChange); }},
           {"Import Roster", {"Students from a CSV file, as rq_import takes them"},
            [] { ImportFromMenu(ImportKind::Roster); }},
           {"import Attendance", {"Day codes from a CSV file, as rq_import takes them"},
            [] { ImportFromMenu(ImportKind::Attendance); }},
           {"Export", {"The CSV files and the database rq_export writes"},
            [] { ExportFromMenu(Today()); }},
       }},
  };
  return kTable;
}

// The pointer leads into the static table, so it stays good and the caller must not free it.
const MenuPickEntry* MenuPickOf(int choice) {
  const auto& table = MainMenuTable();
  // 23 splits into pull-down 2 and pick 3, Expanded Monthly Report; 13 is Quit, which has no
  // procedure but ends the main loop.
  int main = choice / 10, sub = choice % 10;
  if (main < 1 || main > static_cast<int>(table.size())) return nullptr;
  const auto& picks = table[main - 1].picks;
  // A bar entry such as 20 leaves sub at 0 and stops here, before sub - 1 could index below the
  // first pick.
  if (sub < 1 || sub > static_cast<int>(picks.size())) return nullptr;
  return &picks[sub - 1];
}

}  // namespace rq

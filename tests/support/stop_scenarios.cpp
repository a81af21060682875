#include "support/stop_scenarios.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "attendance/class_step.h"
#include "calendar/calendar_procedures.h"
#include "calendar/dates.h"
#include "export/export_run.h"
#include "file_procedures/file_procedures.h"
#include "import/import_run.h"
#include "install/installer.h"
#include "platform/console/keys.h"
#include "records/record_change.h"
#include "support/stop_district.h"
#include "support/test_support.h"
#include "ui/customize_colors.h"

namespace rq::test {

namespace fs = std::filesystem;

std::vector<StopScenario> StopScenarios(int many) {
  using key::Down;
  using key::End;
  using key::Enter;
  using key::Esc;
  std::vector<StopScenario> s;
  // The one class step that the weekly update, student data and the
  // transfers save through, over several classes in a row.
  s.push_back({"class saves", many, std::vector<int>(10 * many, Enter), [many] {
                 static const ClassStepTexts texts{"", "", 29, " Corrupt "};
                 for (int i = 1; i <= many; ++i) {
                   ChosenClass chosen(ClassName(i), texts, ClassUse::Change);
                   if (!chosen.hold() || chosen.read() != ReadClassResult::Read) continue;
                   chosen.roster()[1 + i].firstName.set("SAVED" + std::to_string(i));
                   chosen.roster()[1 + i].setDayCode(10 + i, 'A');
                   chosen.write(procedure_name::WeeklyUpdate, {});
                 }
               }});
  // The mass update's own dialogue, whose saves go through its flushing
  // pool: the code S, the calendar, two days, then yes for every class.
  // The pool waits for the dialogue's writes (each class's calendar and
  // class file), so its grouped writes and flushes, the backup folder's
  // flush and the renames all come while every class is on its way, and
  // the folder's flush at the end after them.
  s.push_back({"mass update", many,
               Keys({{Down, Down, Enter, 'F', Enter}, std::vector<int>(9, Down), {Enter, Down, Enter, 'Y'},
                     std::vector<int>(2 * many, Enter)}),
               MassUpdate, nullptr, 2 * many, true, ClassesAndCalendars(many)});
  const int single = many + many / 2;
  s.push_back({"mass update of single classes", single, std::vector<int>(1000, Enter), [single] {
                 const std::string first = DateTextOf(DayNumberOfDate(2026, 9, 8));
                 const std::string last = DateTextOf(DayNumberOfDate(2026, 9, 9));
                 for (int i = 1; i <= single; ++i) (void)UpdateClassDays(ClassName(i), first, last, 'S');
               },
               nullptr, 0, true});
  s.push_back({"class creation", 2, Keys({Text("F"), {Enter}, kGr1, Text("newone"), {Enter},
                                          Text("newtwo"), {Enter, Esc, Esc, Enter}}),
               CreateEmptyClass});
  s.push_back({"class rename", 2, Keys({kGr1, Text("C"), {Enter}, Text("newname"), {Enter}}),
               RenameClass});
  s.push_back({"class erase", 2, Keys({kGr1, Text("C"), {Enter, 'Y', Enter}}), EraseClass});
  s.push_back({"calendar rename and erase", 1, Keys({Text("F"), {Enter}, Text("spring27"), {Enter}}),
               RenameCalendar});
  s.push_back({"calendar generation", 1,
               Keys({Text("WINTER"), {Enter}, Text("2026"),
                     {Enter, 'S', Enter, '1', Enter, 'H', Esc, 'Y', Enter, Enter}}),
               GenerateCalendar});
  s.push_back({"calendar revision", 1, {'h', 'w', Esc, 'Y', Enter, Enter},
               [] { ReviseCalendar("FALL26.CAL"); }});
  // Backed up and journalled first, as the menu's Customize Colors does.
  s.push_back({"colours", 1, {key::F2, key::F4, End, Enter}, [] {
                 CustomizeColors([](const std::string& path, const std::string&, const std::string&) {
                   return RecordChangeOrSay({procedure_name::Colours, path, {}});
                 });
               }});
  // A roster for two classes there and one to be made from the master.
  StopScenario import{"rq_import", 3, {},
                      [] {
                        ImportOptions options;
                        options.file = "roster.csv";
                        options.apply = true;
                        options.calendar = "FALL26.CAL";
                        std::ostringstream out, err;
                        ImportIo io{out, err};
                        (void)RunImport(options, io);  // stopped partway: the files are judged
                      },
                      [](const std::string& dir) {
                        WriteFile(dir + "/roster.csv",
                                  "class_file,last_name,first_name,sex\r\n"
                                  "CLASS01.GR1,BAKER,BOB,M\r\nCLASS02.GR1,CARR,CAT,F\r\n"
                                  "NEWONE.GR1,DUNN,DAN,M\r\n");
                      }};
  import.newClassesWhole = true;
  s.push_back(import);
  // Today's backup of a class and its calendar put back.
  s.push_back({"rq_restore", 2, {}, RestoreClass01FromToday, LayTodaysBackupOfClass01});
  // The installer from this folder as its distribution into drive C:,
  // the folder c here: the program, its manual and colour file, the start
  // files.
  s.push_back({"the installer", 1, Keys({{'x', Enter}, Text("RQ_93"), std::vector<int>(10, Enter)}),
               [] {
                 ::setenv("RQ_DRIVE_C", "c", 1);
                 ::unsetenv("RQ_DRIVE_D");
                 ::unsetenv("RQ_DRIVE_E");
                 RunInstaller(2026);
               },
               [](const std::string& dir) {
                 fs::create_directories(dir + "/c");
                 WriteFile(dir + "/RQ_104A.EXE", std::string(30000, 'P'));
                 fs::permissions(dir + "/RQ_104A.EXE", fs::perms::owner_exec | fs::perms::group_exec |
                                                           fs::perms::others_exec,
                                 fs::perm_options::add);
                 WriteFile(dir + "/RQ_104A.DOC", "the manual");
                 WriteFile(dir + "/RQ_MONO.DAT", "7\r\n0\r\n0\r\n7\r\n0\r\n7\r\n");
               }});
  s.push_back({"rq_export", 6, {}, [] {
                 ExportOptions options;
                 options.outFolder = "out";
                 std::ostringstream out, err;
                 ExportIo io{out, err, nullptr};
                 (void)RunExport(options, io);  // likewise
               }});
  return s;
}

std::string StopScenarioTestName(const StopScenario& scenario) {
  std::string name;
  for (char c : scenario.name)
    if (std::isalnum(static_cast<unsigned char>(c))) name += c;
  return name;
}

}  // namespace rq::test

// Day codes from elsewhere (a teacher's tablet, a scanner sheet): rows of
// class_file, last_name, first_name, date and day_code, each set as the
// weekly update sets a typed code, or refused with the grid's reason.
#pragma once
#include <string>
#include <vector>

#include "calendar/dates.h"
#include "data/calendar_file.h"
#include "data/class_file.h"
#include "import/import_table.h"

namespace rq {

struct CodeLine {
  int line = 0;
  std::string classFile;  // as the file names it (UTF-8)
  std::string last, first;  // code page 437
  std::string isoDate;
  DayNumber day = 0;
  char code = ' ';   // as the grid would take it typed: a letter in upper case
  char given = ' ';  // the code page 437 byte as the file gives it; zero for none
  // Columns, from 1, of the name, the date and the code.
  int nameColumn = 0, dateColumn = 0, codeColumn = 0;
};

struct CodeLines {
  std::vector<CodeLine> lines;
  std::vector<Refusal> refused;
  std::vector<std::string> unread;
};

[[nodiscard]] bool ReadCodeLines(const ImportTable& table, CodeLines& out, std::string& error);

struct CodeChange {
  int line = 0;
  std::string name;  // "LAST, FIRST"
  std::string isoDate;
  char before = ' ', after = ' ';
};

struct CodesClassPlan {
  std::vector<CodeChange> changes;
  int unchanged = 0;
  std::vector<Refusal> refused;
  ClassRosterTable after;
  bool changesClass() const { return !changes.empty(); }
};

CodesClassPlan PlanCodesClass(const std::vector<const CodeLine*>& lines,
                              const ClassRosterTable& before, const SchoolCalendarTable& calendar);

}  // namespace rq

// Day codes from elsewhere (a teacher's tablet, a scanner sheet): rows of
// class_file, last_name, first_name, date and day_code, each set as the
// weekly update sets a typed code, or refused with the grid's reason.
#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "calendar/dates.h"
#include "data/calendar_file.h"
#include "data/class_file.h"
#include "import/first_lines.h"
#include "import/import_table.h"
#include "import/roster_plan.h"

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
  ClassRefusals refused;
  ClassRosterTable after;
  bool changesClass() const { return !changes.empty(); }
};

// Plans one class's lines as they come, in the file's order, against the
// class as loaded; lines: how many the class has in all.
class CodesPlanner {
 public:
  CodesPlanner(const ClassRosterTable& before, const SchoolCalendarTable& calendar, size_t lines);
  void take(const CodeLine& line);
  // Frees what only taking lines needs; no line is taken after it.
  void finish();
  CodesClassPlan plan;

 private:
  const ClassRosterTable& before_;
  FirstLines seen_;  // the lines taken so far, by student and day
  SlotsByStudent inClass_;
  std::unordered_map<std::string, int> entries_;  // the first entry of each date
};

}  // namespace rq

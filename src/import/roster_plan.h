// What a roster does to one class: the students it adds, the fields it
// changes, those it leaves as they are, those the class holds and the
// file does not (kept), and the lines it refuses. The same plan is shown
// by the preview and written by --apply.
#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "data/class_file.h"
#include "import/first_lines.h"
#include "import/import_table.h"
#include "import/roster_lines.h"

namespace rq {

struct FieldChange {
  RosterField field;
  std::string before, after;  // code page 437
};

struct StudentPlan {
  int line = 0;
  std::string name;  // "LAST, FIRST", code page 437
  std::string last, first;  // as the line gives them
  std::vector<FieldChange> changes;
};

struct RosterClassPlan {
  std::vector<StudentPlan> adds, changes;
  int unchanged = 0;
  std::vector<std::string> kept;  // "LAST, FIRST" of students not in the file
  ClassRefusals refused;
  // The class with the plan's changes, each student still in its slot:
  // before it is written it is sorted as every saved student form leaves
  // a class (SortRoster), which only a write needs.
  ClassRosterTable after;
  bool changesClass() const { return !adds.empty() || !changes.empty(); }
};


// Text without its trailing blanks (and zero bytes, which the screen shows
// as blanks): how a stored field compares with a typed one.
std::string Trimmed(const std::string& cp437);

// The matching rule: last and first name, case not counted.
bool SameStudent(const StudentRecord& r, const std::string& last, const std::string& first);

// The name under the matching rule as one text, equal for two names
// exactly when they are the same student: a file's lines are looked up by
// it, not compared with every line before them.
std::string StudentKey(const std::string& last, const std::string& first);

// The slots of the students a class holds, by StudentKey: a slot is found
// for each line of the file without a walk over the class.
using SlotsByStudent = std::unordered_map<std::string, std::vector<int>>;
SlotsByStudent SlotsOfStudents(const ClassRosterTable& roster);

// Plans the lines of one class as they come, in the file's order, against
// the class as loaded (a new class: its blank roster); lines: how many the
// class has in all. finish() adds those the file did not name; no line
// is taken after it.
class RosterPlanner {
 public:
  RosterPlanner(const ClassRosterTable& before, size_t lines);
  void take(const RosterLine& line);
  void finish();
  RosterClassPlan plan;

 private:
  const ClassRosterTable& before_;
  std::vector<bool> named_;  // slots a line of the file names
  FirstLines seen_;          // by StudentKey
  SlotsByStudent inClass_;
  int freeFrom_ = 1;  // no free slot before it: slots are only taken
};

}  // namespace rq

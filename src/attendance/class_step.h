// The class step every class procedure opens with: the grade level, a class
// of that grade, the class read whole, and the end of the procedure on an
// incomplete file.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "file_procedures/data_file_dialogue.h"
#include "file_procedures/held_file.h"
#include "records/journal.h"

namespace rq {

struct ClassStepTexts {
  std::string gradeTitle;
  std::string classTitle;
  // The procedure's closing message after an incomplete class file, shown
  // at (corruptColumn, 12) on a cleared screen.
  int corruptColumn = 0;
  std::string corruptText;
};

enum class ClassUse { Look, Change };

enum class SaveResult {
  Saved,
  Failed,         // the write failed; the old file is whole
  ChangedOnDisk,  // another user replaced the file since it was read
};

// A class picked and read whole into its own roster. One picked for a
// change is held against the other copies of the program while the
// procedure works on it.
class ChosenClass {
 public:
  ChosenClass(std::string file, const ClassStepTexts& texts, ClassUse use);
  const std::string& file() const { return file_; }
  // The class as last read, with the procedure's changes.
  ClassRosterTable& roster() { return roster_; }
  // False, after its message, when another copy holds the class.
  bool hold();
  // Reads the class again. Incomplete: the closing message has been shown.
  ReadClassResult read();
  // Writes the roster back, with the journal lines of the change, unless
  // the file is no longer the one read.
  SaveResult write(const char* procedure, const std::vector<JournalLine>& lines);

 private:
  std::string file_;
  const ClassStepTexts& texts_;
  ClassUse use_;
  HeldFile held_;
  ClassRosterTable roster_;
};

// Where the dialogue goes after the procedure's work on one class.
enum class AfterClass { PickAnother, EndProcedure };

struct ClassStep {
  ClassStepTexts texts;
  ClassUse use = ClassUse::Change;
  // Esc at the class picker goes back to the grade-level picker, or, where
  // the grade level is chosen once for the whole procedure, leaves the step.
  bool gradeOnce = false;
  // Runs after the pick and before the read; false goes back to the class
  // picker without reading.
  std::function<bool(const std::string& classFile)> beforeRead;
};

enum class ClassStepEnd {
  Left,   // Esc at the grade-level picker (or at the class picker, grade once)
  Ended,  // an incomplete class file, or the work ended the procedure
};

// Runs the step, handing every class read whole to work, until the user
// leaves it or it ends.
ClassStepEnd RunClassStep(const ClassStep& step, const std::function<AfterClass(ChosenClass&)>& work);

}  // namespace rq

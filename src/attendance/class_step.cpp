/*
 * Leads from grade to class to a loaded roster and hands that to the procedure's work. For a
 * change, the class is held before it is read, and what was noted at the read is given to the
 * write, which can then refuse a file replaced meanwhile.
 */
#include "attendance/class_step.h"

#include <utility>

#include "attendance/class_procedure_steps.h"
#include "data/grade_levels.h"
#include "file_procedures/data_file_dialogue.h"
#include "file_procedures/interrupted_renames.h"
#include "platform/files/replacing_save.h"
#include "ui/draw.h"
#include "ui/pickers.h"

namespace rq {

// The texts are kept by reference and must outlive this object, so a temporary will not do.
ChosenClass::ChosenClass(std::string file, const ClassStepTexts& texts, ClassUse use)
    : file_(std::move(file)), texts_(texts), use_(use) {}

bool ChosenClass::hold() { return use_ == ClassUse::Look || held_.hold(file_); }

ReadClassResult ChosenClass::read() {
  // Noted ahead of the read, so that a replacement landing between the two counts as a change at
  // the write.
  if (use_ == ClassUse::Change) held_.noteLoaded();
  ReadClassResult r = ReadClass(file_, roster_);
  if (r == ReadClassResult::Incomplete) {
    ClearScreen();
    Message(texts_.corruptColumn, 12, texts_.corruptText);
  }
  return r;
}

SaveResult ChosenClass::write(const char* procedure, const std::vector<JournalLine>& lines) {
  const int status =
      WriteClass(file_, roster_, procedure, lines, use_ == ClassUse::Change ? held_.loaded() : nullptr);
  if (status == kChangedOnDisk) return SaveResult::ChangedOnDisk;
  if (status != 0) return SaveResult::Failed;
  // A second write is then measured against this save, not against the file as first read.
  if (use_ == ClassUse::Change) held_.noteSaved();
  return SaveResult::Saved;
}

ClassStepEnd RunClassStep(const ClassStep& step, const std::function<AfterClass(ChosenClass&)>& work) {
  for (;;) {
    int grade = GradeLevelPicker(step.texts.gradeTitle);
    if (grade == 0) return ClassStepEnd::Left;
    // A continue in here asks for another class of the same grade; only the break goes back to the
    // grade picker.
    for (;;) {
      std::string file = ClassPicker(ClassMask(grade), step.texts.classTitle);
      if (file.empty()) {
        if (step.gradeOnce) return ClassStepEnd::Left;
        break;
      }
      // A rename of this class a crash cut in two is mended first.
      RepairInterruptedRenames();
      ChosenClass chosen(file, step.texts, step.use);
      // Held by another copy: back to the picker, as after a file that
      // could not be read.
      if (!chosen.hold()) continue;
      // The class is already held here if it is to be changed. The function is optional, and
      // calling an empty one would throw.
      if (step.beforeRead && !step.beforeRead(file)) continue;
      ReadClassResult read = chosen.read();
      if (read == ReadClassResult::NotFound) continue;
      if (read == ReadClassResult::Incomplete) return ClassStepEnd::Ended;
      if (work(chosen) == AfterClass::EndProcedure) return ClassStepEnd::Ended;
    }
  }
}

}  // namespace rq

#include "attendance/class_step.h"

#include <utility>

#include "attendance/class_procedure_steps.h"
#include "ui/draw.h"
#include "ui/pickers.h"

namespace rq {

ChosenClass::ChosenClass(std::string file, const ClassStepTexts& texts)
    : file_(std::move(file)), texts_(texts) {}

ReadClassResult ChosenClass::read() {
  ReadClassResult r = ReadClass(file_);
  if (r == ReadClassResult::Incomplete) {
    clearScreen();
    message(texts_.corruptColumn, 12, texts_.corruptText);
  }
  return r;
}

int ChosenClass::write() { return WriteClass(file_); }

ClassStepEnd RunClassStep(const ClassStep& step, const std::function<AfterClass(ChosenClass&)>& work) {
  for (;;) {
    int grade = gradeLevelPicker(step.texts.gradeTitle);
    if (grade == 0) return ClassStepEnd::Left;
    for (;;) {
      std::string file = classPicker(ClassMask(grade), step.texts.classTitle);
      if (file.empty()) {
        if (step.gradeOnce) return ClassStepEnd::Left;
        break;
      }
      if (step.beforeRead && !step.beforeRead(file)) continue;
      ChosenClass chosen(file, step.texts);
      ReadClassResult read = chosen.read();
      // A typed name that does not exist leaves the roster of another class.
      if (read == ReadClassResult::NotFound) continue;
      if (read == ReadClassResult::Incomplete) return ClassStepEnd::Ended;
      if (work(chosen) == AfterClass::EndProcedure) return ClassStepEnd::Ended;
    }
  }
}

}  // namespace rq

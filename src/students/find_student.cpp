/*
 * Offers two ways to one student's year: through grade, class and slot, or through part of a name
 * searched for in the whole folder. Both end in ShowStudentYear, which is given a class file and a
 * slot, and both return to their list afterwards. The first reads its class again after each
 * visit, because its list is built from the roster held in memory; the second keeps the matches it
 * found until a new search.
 */
#include "students/find_student.h"

#include <algorithm>
#include <string>
#include <vector>

#include "attendance/class_procedure_steps.h"
#include "attendance/class_step.h"
#include "data/grade_levels.h"
#include "platform/files/file_names.h"
#include "platform/console/keys.h"
#include "students/student_search.h"
#include "students/student_year_screen.h"
#include "ui/draw.h"
#include "ui/field_reader.h"
#include "ui/list_picker.h"
#include "ui/pickers.h"

namespace rq {

namespace {

constexpr size_t kMostListed = 999;

// A match as the list shows it: the name, the class file, its grade and
// the slot, 70 characters.
std::string MatchLine(const FoundStudent& s) {
  // Name and file are cut or padded to 42 and 13 characters so that the columns line up. The slot
  // is set right in two places, 7 as " 7" and 12 as "12"; the min keeps the unsigned subtraction
  // from going below zero for a longer number.
  std::string name = s.lastName + ", " + s.firstName;
  name.resize(42, ' ');
  std::string file = BaseName(s.classFile);
  file.resize(13, ' ');
  std::string slot = std::to_string(s.slot);
  return name + file + " " + GradeLevelOf(s.grade).code + "  slot " +
         std::string(2 - std::min<size_t>(2, slot.size()), ' ') + slot + " ";
}

}  // namespace

void OneStudentsYear(DayNumber today) {
  ClassStep step;
  step.texts = {" Select Grade Level of Class ", " Select Class ", 27,
                " Corrupt File - Aborting Process "};
  step.use = ClassUse::Look;
  RunClassStep(step, [&](ChosenClass& chosen) {
    for (;;) {
      ClearScreen();
      const int slot = StudentPicker(PickListLines(chosen.roster()), " Select Student ");
      // Slot 0 means that no student was picked, so it must be tested before the roster is
      // indexed.
      if (slot == 0) return AfterClass::PickAnother;
      if (!chosen.roster()[slot].inUse()) {
        MessageCentred(" No student in this slot ");
        continue;
      }
      ShowStudentYear(chosen.file(), slot, today);
      // The grid or the form may have changed the class meanwhile.
      ReadClassResult read = chosen.read();
      // A class file that is gone leads back to the choice of class, while an incomplete one ends
      // the procedure; in neither case is the list shown again from the old roster.
      if (read == ReadClassResult::NotFound) return AfterClass::PickAnother;
      if (read == ReadClassResult::Incomplete) return AfterClass::EndProcedure;
    }
  });
}

void FindStudent(DayNumber today) {
  // Kept outside the loop so that the question is given the last text again, to be lengthened or
  // corrected after too many matches or none.
  std::string typed;
  for (;;) {
    ClearScreen();
    TitleBox(" Find Student ");
    EscBox(" Press ESC to QUIT ");
    TextResult asked = ReadText(15, 8, " Part of a last or first name: ", 20, typed, Frame::Single);
    // An empty answer leaves just as Esc does, so a search always has some text to look for.
    if (asked.lastKey == key::Esc || asked.text.empty()) {
      ClearScreen();
      return;
    }
    typed = asked.text;
    PleaseWait(" Please Wait - Searching the Classes ");
    const std::vector<FoundStudent> found = FindStudents(typed, ".", kMostListed);
    ClearScreen();
    if (found.empty()) {
      MessageCentred(" No student found by that name ");
      continue;
    }
    // Too many matches are refused altogether, not cut to the first 999, so a list on screen is
    // never a part passed off as the whole.
    if (found.size() > kMostListed) {
      MessageCentred(" More than 999 students found - type more of the name ");
      continue;
    }
    std::vector<std::string> lines;
    for (const FoundStudent& s : found) lines.push_back(MatchLine(s));
    int start = 1;
    for (;;) {
      ClearScreen();
      TitleBox(" Students Found ");
      EscBox(" Press ESC to QUIT ");
      ListPickerLayout layout;
      layout.firstRow = 5;
      layout.visibleRows = 16;
      PickResult pick = PickFromList(lines, layout, start);
      if (!pick.chosen()) break;
      // The list opens again on the student just looked at.
      start = pick.item;
      const FoundStudent& s = found[static_cast<size_t>(pick.item - 1)];
      ShowStudentYear(s.classFile, s.slot, today);
    }
  }
}

}  // namespace rq

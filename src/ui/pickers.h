// The common dialogs of every procedure.
#pragma once
#include <string>
#include <vector>

#include "ui/list_picker.h"

namespace rq {

// Grade level 1 to 16, or 0 on Esc (the screen is then cleared).
int GradeLevelPicker(const std::string& title);
// The chosen class file's full path, or "" when nothing was chosen.
std::string ClassPicker(const std::string& mask, const std::string& title);
// Slot 1 to 50, or 0 on Esc. Items are the callers' pick-list lines.
int StudentPicker(const std::vector<std::string>& items, const std::string& title);
// The student picker opened on startItem; alsoEndsWith (0: none) ends it
// too and is told apart by the last key.
PickResult PickStudent(const std::vector<std::string>& items, const std::string& title, int startItem,
                       int alsoEndsWith = 0);
// A day list under a title, " Press ESC to QUIT " on row 24 in the error
// colours; dates may be typed to reach them. The position 1 to the number
// of dates, or 0 on Esc. The caller clears the screen.
int DayPicker(const std::string& title, const std::vector<std::string>& dates, int startItem = 1);
// Month 1 to 12 in item; lastKey tells Esc apart.
PickResult MonthPicker(const std::string& title);
// The names already taken: " Existing Files " and up to 96 names.
void ExistingFilesList(const std::string& mask);

}  // namespace rq

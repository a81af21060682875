// The common dialogs of every procedure.
#pragma once
#include <string>
#include <vector>

#include "ui/list_picker.h"

namespace rq {

// Grade level 1 to 16, or 0 on Esc (the screen is then cleared).
int gradeLevelPicker(const std::string& title);
// The chosen class file's full path, or "" when nothing was chosen.
std::string classPicker(const std::string& mask, const std::string& title);
// Slot 1 to 50, or 0 on Esc. Items are the callers' pick-list lines.
int studentPicker(const std::vector<std::string>& items, const std::string& title);
// Month 1 to 12 in item; lastKey tells Esc apart.
PickResult monthPicker(const std::string& title);
// The names already taken: " Existing Files " and up to 96 names.
void existingFilesList(const std::string& mask);

}  // namespace rq

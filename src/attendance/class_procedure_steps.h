// Steps the class procedures share: the class mask of a grade level, the
// class read with its closing message, the student pick list.
#pragma once
#include <string>
#include <vector>

#include "data/class_file.h"

namespace rq {

// "*." and the grade level's code.
std::string ClassMask(int grade);

enum class ClassRead { Read, Missing, Corrupt };

// Reads the class into the roster. Missing: "No such file found" was shown
// and the roster is that of before, not to be worked on. Corrupt: the file
// was incomplete; the screen is cleared and the closing message shown at
// (column, 12).
ClassRead ReadClassOrAbort(const std::string& classFile, int column, const std::string& text);

// The 50 pick-list lines of the student picker.
std::vector<std::string> PickListLines(const ClassRosterTable& roster);

}  // namespace rq

// Small pieces the class procedures share: the class mask of a grade level
// and the student pick list.
#pragma once
#include <string>
#include <vector>

#include "data/class_file.h"

namespace rq {

// "*." and the grade level's code.
std::string ClassMask(int grade);

// The 50 pick-list lines of the student picker.
std::vector<std::string> PickListLines(const ClassRosterTable& roster);

}  // namespace rq

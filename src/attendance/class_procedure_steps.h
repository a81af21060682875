// The student pick list the class procedures share.
#pragma once
#include <string>
#include <vector>

#include "data/class_file.h"

namespace rq {

// The 50 pick-list lines of the student picker.
std::vector<std::string> PickListLines(const ClassRosterTable& roster);

}  // namespace rq

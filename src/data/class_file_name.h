// Which files are class files: a name, a period and a grade code from the
// grade-level table as extension, compared in any case.
#pragma once
#include <string>

namespace rq {

// The grade level (1 to 16) whose code is the name's extension; 0 for a
// name that is no class file's.
int GradeLevelOfClassFile(const std::string& fileName);

}  // namespace rq

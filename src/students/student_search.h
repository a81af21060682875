// Finding a student by part of a name across every class of the data
// folder, the class files read on reader threads as the reports read them.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace rq {

struct FoundStudent {
  std::string classFile;
  int grade = 0;  // 1 to 16
  int slot = 0;
  std::string lastName, firstName;  // as the file holds them
};

// Whether part stands in text, letters compared in either case: A to Z,
// and the accented letters of code page 437 that have both cases.
bool NamePartIn(const std::string& part, const std::string& text);

// The listed students of the folder's whole class files whose last or first
// name holds part, ordered by last name, first name, class file and slot.
// An empty part finds nobody. No more than limit + 1 are kept, so a caller
// can tell "more than limit" without holding a whole district.
std::vector<FoundStudent> FindStudents(const std::string& part, const std::string& dir = ".",
                                       size_t limit = static_cast<size_t>(-1));

}  // namespace rq

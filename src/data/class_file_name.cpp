/*
 * Turns a file name into a grade level by matching its extension, letters in any case, against the
 * codes of GradeLevelTable.
 */
#include "data/class_file_name.h"

#include <string_view>

#include "platform/files/file_names.h"
#include "data/grade_levels.h"

namespace rq {

namespace {
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Upper(a[i]) != Upper(b[i])) return false;
  return true;
}
}  // namespace

int GradeLevelOfClassFile(const std::string& fileName) {
  // Every name of a folder walk passes here: no upper-cased copies.
  const std::string name = BaseName(fileName);
  // The last period counts: "a.b.gr1" is judged by "gr1" alone.
  size_t dot = name.rfind('.');
  if (dot == std::string::npos) return 0;
  const std::string_view ext = std::string_view(name).substr(dot + 1);
  // Row g holds grade level g + 1, which leaves 0 free to mean no match.
  for (size_t g = 0; g < GradeLevelTable.size(); ++g)
    if (SameIgnoringCase(ext, GradeLevelTable[g].code)) return static_cast<int>(g + 1);
  return 0;
}

}  // namespace rq

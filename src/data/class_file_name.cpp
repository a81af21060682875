#include "data/class_file_name.h"

#include "platform/file_names.h"
#include "data/grade_levels.h"

namespace rq {

int GradeLevelOfClassFile(const std::string& fileName) {
  const std::string name = BaseName(fileName);
  size_t dot = name.rfind('.');
  if (dot == std::string::npos) return 0;
  const std::string ext = ToUpper(name.substr(dot + 1));
  for (size_t g = 0; g < GradeLevelTable.size(); ++g)
    if (ext == ToUpper(GradeLevelTable[g].code)) return static_cast<int>(g + 1);
  return 0;
}

}  // namespace rq

/*
 * Keeps those of the folder's odd entries whose name gives a nonzero grade level, in the order
 * they were listed.
 */
#include "export/odd_class_files.h"

#include "data/class_file_name.h"
#include "platform/files/odd_entries.h"

namespace rq {

std::vector<OddClassFile> OddClassFiles(const std::string& folder) {
  std::vector<OddClassFile> out;
  for (OddEntry& e : OddEntries(folder))
    if (GradeLevelOfClassFile(e.name) != 0) out.push_back({std::move(e.name), std::move(e.what)});
  return out;
}

}  // namespace rq

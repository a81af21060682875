// The file system's questions that are the same on every system, asked
// through each system's facts and stamps.
#include "platform/files/file_system.h"

#include "platform/files/file_names.h"
#include "platform/files/file_stamp.h"

namespace rq {

bool IsFolder(const std::string& path) { return FactsOf(path).folder; }

bool NameTaken(const std::string& name) {
  return !name.empty() && NameFactsOf(ResolveName(name)).error == 0;
}

bool SameFile(const std::string& a, const std::string& b) {
  return SameFile(StampOf(a), StampOf(b));
}

}  // namespace rq

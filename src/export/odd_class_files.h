// Names with a class file's extension that are no ordinary file: a FIFO,
// a folder, a device, a link to nothing or a link that loops. The export
// cannot read them and says so rather than pass over them.
#pragma once
#include <string>
#include <vector>

namespace rq {

struct OddClassFile {
  std::string name;
  std::string what;  // "a FIFO", "a folder", "a link to nothing", ...
};

// In the order the folder lists them; hidden names are never class files.
std::vector<OddClassFile> OddClassFiles(const std::string& folder);

}  // namespace rq

// The names in a folder that stand for no ordinary file (a folder, a FIFO,
// a device, a link to nothing or a link that loops), with what each is, so
// a program that cannot read them can say why.
#pragma once
#include <string>
#include <vector>

namespace rq {

struct OddEntry {
  std::string name;
  std::string what;  // "a FIFO", "a folder", "a link to nothing", ...
};

// In the order the folder lists them; hidden names (a leading period) are
// left out.
std::vector<OddEntry> OddEntries(const std::string& folder);

}  // namespace rq

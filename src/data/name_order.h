// The order the class files of a folder are gone through: by name, the
// same on every system and every share, whatever order the directory
// keeps them in.
#pragma once
#include <string>
#include <vector>

namespace rq {

// Names compare as the PC compares them, letters in any case alike; two
// names that differ only in case keep a fixed order by their bytes.
bool NameBefore(const std::string& a, const std::string& b);

// The ordinary files of dir that match the mask, in name order.
std::vector<std::string> FilesInNameOrder(const std::string& mask, const std::string& dir = ".");

}  // namespace rq

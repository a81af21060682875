// Folder-level helpers: the masked directory search and free space.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace rq {

// Ordinary files (not hidden, not directories) of dir that match the mask,
// in the order the directory returns them.
std::vector<std::string> findFiles(const std::string& mask, const std::string& dir = ".");

// Free bytes on the file system holding path; 0 when it cannot be asked.
uint64_t freeSpace(const std::string& path);

}  // namespace rq

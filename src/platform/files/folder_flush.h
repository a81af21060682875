// Putting a folder's entries on disk after renames into it, so a crash
// cannot lose a file that was already in place. On Windows the renames are
// written through when they are made, and this does nothing.
#pragma once
#include <string>

namespace rq {

// 0, or the errno value of a folder that could not be opened or flushed.
[[nodiscard]] int FlushFolderEntries(const std::string& folder);

}  // namespace rq

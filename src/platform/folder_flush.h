// Putting a folder's entries on disk after renames into it, so a crash
// cannot lose a file that was already in place. On Windows the renames are
// written through when they are made, and this does nothing.
#pragma once
#include <string>

namespace rq {

void FlushFolderEntries(const std::string& folder);

}  // namespace rq

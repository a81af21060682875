// The system calls of the kept files (kept_files.cpp, kept_folders.cpp and
// pending_kept_files.cpp), one file of them a system: the sequences of the
// copy, the append and the folders are the same everywhere. The copy's
// temporary file is made by the replacing save's CreateTemporaryFor
// (save_calls.h).
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/unique_fd.h"

namespace rq {

// Opens the log for an append, making it when it is missing, and takes an
// exclusive lock on it, held until fd closes; size is its length under the
// lock. A name that is a link is not followed, nor one with a second name
// (a hard link): on a shared folder either would let one user have
// another's copy append to any file the first can write (ELOOP, EMLINK).
// Only an ordinary file is appended to (EISDIR, EINVAL), and the open never
// waits on a FIFO. 0 or the errno.
int OpenLog(const std::string& path, UniqueFd& fd, int64_t& size);

// One read of up to n bytes from offset at: the count read (0 at the end),
// less than 0 when it cannot.
int64_t ReadAt(int fd, char* buf, size_t n, int64_t at);

// Writes all the bytes from offset at: 0 or the errno.
int WriteAt(int fd, int64_t at, std::string_view bytes);

// Cuts the file back to size bytes; false when it cannot.
bool CutTo(int fd, int64_t size);

// Gives the file at from the name to as well, never over a file there
// (EEXIST), in one step that reaches the disk whole or not at all. from
// may be gone afterwards or still there. 0 or the errno.
int PlaceUnderNewName(const std::string& from, const std::string& to);

// The names in the folder ("." and ".." left out), in no set order: 0 or
// the errno of a folder that cannot be listed.
int NamesIn(const std::string& folder, std::vector<std::string>& names);

}  // namespace rq

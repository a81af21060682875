// The mode-bit tests of the POSIX file modules, in one place. A read-only
// file is one whose mode has no write bit: a program run as root could
// open it for writing all the same, so the mode decides, not the open.
#pragma once
#include <sys/stat.h>

namespace rq {

inline bool WritableByMode(mode_t mode) { return (mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0; }
inline bool ReadableByMode(mode_t mode) { return (mode & (S_IRUSR | S_IRGRP | S_IROTH)) != 0; }

}  // namespace rq

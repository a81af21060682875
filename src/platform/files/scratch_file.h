// A file for bytes a process keeps a while and reads back itself. It has no
// name anyone could open (on Windows it goes when its handle closes), so
// nothing of it is left once its descriptor closes, also after a crash.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/files/unique_fd.h"

namespace rq {

// The name a scratch file is told by (in messages and to the file-operation
// seam): "rq-spool" in the temporary folder ($TMPDIR, else /tmp; on Windows
// the system's temporary folder).
std::string ScratchFileName();

// Makes a scratch file in the folder of name, open for reading and writing
// and not passed to child processes. Invalid, with errno set, when it cannot
// be made there.
UniqueFd OpenScratchFile(const std::string& name);

// Writes all the pieces one after another from offset, in one system call
// where the system has one: 0, or the errno of the failure (a write that
// takes nothing is ENOSPC).
[[nodiscard]] int WriteScratch(int fd, uint64_t offset, std::span<const std::string_view> pieces);

// Reads exactly n bytes from offset: 0, or the errno of the failure (EIO for
// a file that ends sooner).
[[nodiscard]] int ReadScratch(int fd, uint64_t offset, void* data, size_t n);

}  // namespace rq

// Files opened through the wide API and held as C runtime descriptors, so
// the shared code (UniqueFd, WriteAll) holds them as it holds them on Linux.
#pragma once
#include <cstdint>
#include <string>

#include "platform/files/unique_fd.h"

namespace rq {

// Opens an existing file for reading, sharing it with readers, writers and
// a save that renames over it. Invalid with errno set when it cannot.
UniqueFd OpenForReadingShared(const std::string& path);

// What an open file is: its mode bits (ModeOfAttributes) and size; false
// when it cannot be asked.
[[nodiscard]] bool DescribeOpenFile(int fd, unsigned& mode, uint64_t& size);

// The Windows handle of a descriptor.
void* HandleOf(int fd);

// A descriptor owning a Windows handle (closed with it); -1 on failure,
// the handle then closed.
int DescriptorOf(void* handle, bool readOnly);

}  // namespace rq

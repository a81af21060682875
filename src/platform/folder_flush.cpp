/*
 * Opens the folder itself and fsyncs that descriptor, since flushing a file need not cover its
 * directory entry.
 */
#include "platform/folder_flush.h"

#include <fcntl.h>
#include <unistd.h>

#include "platform/unique_fd.h"

namespace rq {

void FlushFolderEntries(const std::string& folder) {
  UniqueFd dfd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dfd.valid()) ::fsync(dfd.get());
}

}  // namespace rq

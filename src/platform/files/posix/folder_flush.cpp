/*
 * Flushes a folder's own entries, so that names made or renamed in it reach the disk, not just
 * file contents.
 */
#include "platform/files/folder_flush.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files/unique_fd.h"

namespace rq {

int FlushFolderEntries(const std::string& folder) {
  UniqueFd dfd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!dfd.valid()) return errno;
  return ::fsync(dfd.get()) == 0 ? 0 : (errno ? errno : EIO);
}

}  // namespace rq

#include "platform/files/save_calls.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files/file_lock.h"

namespace rq {

unsigned long ThisProcessId() { return static_cast<unsigned long>(::getpid()); }

int CreateTemporaryFor(const std::string& temporary, const std::string& target, UniqueFd& fd,
                       UniqueFd& mark) {
  fd.reset(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
  if (!fd.valid()) return errno;
  // Without the mark the file is only at risk from another copy's
  // cleanup, which then fails the save instead of losing it.
  mark = MarkBeingWritten(fd.get());
  // A replaced file keeps its permission bits.
  struct stat old{};
  if (::stat(target.c_str(), &old) == 0) ::fchmod(fd.get(), old.st_mode & 07777);
  return 0;
}

void StartWriteBack([[maybe_unused]] int fd, [[maybe_unused]] int64_t from) {
#ifdef __linux__
  // Only a hint to begin writing back; the flush still waits for all.
  ::sync_file_range(fd, static_cast<off_t>(from), 0, SYNC_FILE_RANGE_WRITE);
#endif
}

}  // namespace rq

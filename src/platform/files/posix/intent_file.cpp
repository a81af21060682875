// The intent file's system calls on Linux (intent_file_calls.h).
#include "platform/files/intent_file_calls.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

#include "platform/files/file_system.h"

namespace rq {

int CreateIntentFile(const std::string& path, UniqueFd& fd) {
  fd.reset(::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
  return fd.valid() ? 0 : errno;
}

bool OpenLeftIntentFile(const std::string& path, UniqueFd& fd, uint64_t& size) {
  fd.reset(::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  struct stat st{};
  if (!fd.valid() || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  size = static_cast<uint64_t>(st.st_size);
  return true;
}

bool NamesOpenNote(const std::string& path, int fd, uint64_t& size) {
  struct stat open{}, named{};
  if (::fstat(fd, &open) != 0 || ::lstat(path.c_str(), &named) != 0) return false;
  size = static_cast<uint64_t>(open.st_size);
  return open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

// The name goes while the note is still held, so no other copy can take
// it for one a crash left in between.
int RemoveHeldIntentFile(const std::string& path, UniqueFd& held) {
  const int error = RemoveFile(path);
  held.reset();
  return error;
}

}  // namespace rq

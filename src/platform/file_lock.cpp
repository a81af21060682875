#include "platform/file_lock.h"

#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/file_names.h"

namespace rq {

namespace {

constexpr const char* kLockPrefix = ".rq-lock-";

// A write lock on the whole file, never waiting. An open file description
// lock conflicts with every other description, in this process too, and is
// not dropped when some other descriptor of the file closes; the classic
// record lock stands in where the kernel or file system lacks it.
int TryLock(int fd) {
  struct flock fl{};
  fl.l_type = F_WRLCK;
  fl.l_whence = SEEK_SET;
  if (::fcntl(fd, F_OFD_SETLK, &fl) == 0) return 0;
  if (errno != EINVAL) return errno;
  fl.l_pid = 0;
  return ::fcntl(fd, F_SETLK, &fl) == 0 ? 0 : errno;
}

}  // namespace

std::string LockFileName(const std::string& path) {
  std::string target = ResolveName(path);
  char real[PATH_MAX];
  if (::realpath(target.c_str(), real) != nullptr) target = real;
  std::string dir = DirName(target);
  return (dir.empty() ? "" : dir + "/") + kLockPrefix + ToUpper(BaseName(target));
}

FileLock::Result FileLock::lock(const std::string& path) {
  fd_.reset();
  const std::string name = LockFileName(path);
  constexpr int kFlags = O_RDWR | O_CLOEXEC | O_NOFOLLOW;
  UniqueFd fd(::open(name.c_str(), kFlags | O_CREAT | O_EXCL, 0666));
  if (fd.valid()) {
    // Writable for every user of a shared folder, whatever the umask: the
    // file holds nothing, and a user who cannot open it cannot lock it.
    (void)::fchmod(fd.get(), 0666);
  } else if (errno == EEXIST) {
    fd.reset(::open(name.c_str(), kFlags));
  }
  if (!fd.valid()) return Result::NoLocks;
  int e = TryLock(fd.get());
  if (e == EAGAIN || e == EACCES) return Result::InUse;
  // A file system that refuses locks altogether protects nothing either way.
  if (e != 0) return Result::NoLocks;
  fd_ = std::move(fd);
  return Result::Held;
}

}  // namespace rq

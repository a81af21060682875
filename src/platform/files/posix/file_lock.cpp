#include "platform/files/file_lock.h"

#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files/file_names.h"
#include "platform/files/file_operation_seam.h"

namespace rq {

namespace {

constexpr const char* kLockPrefix = ".rq-lock-";

// A lock on the whole file, never waiting. An open file description lock
// conflicts with every other description, in this process too, and is not
// dropped when some other descriptor of the file closes; the classic
// record lock stands in where the kernel or file system lacks it.
int TryLock(int fd, short type) {
  struct flock fl{};
  fl.l_type = type;
  fl.l_whence = SEEK_SET;
  if (::fcntl(fd, F_OFD_SETLK, &fl) == 0) return 0;
  if (errno != EINVAL) return errno;
  fl.l_pid = 0;
  return ::fcntl(fd, F_SETLK, &fl) == 0 ? 0 : errno;
}

// No lock file, and errno tells why none could be made. A folder that
// refuses new files (no right, read-only, full) holds no lock, and no copy
// can save there either; anything else is taken for another's lock.
UniqueFd Unmade(bool& unmade) {
  unmade = errno == EACCES || errno == EPERM || errno == EROFS || errno == ENOENT ||
           errno == ENOSPC || errno == EDQUOT;
  return UniqueFd();
}

// The lock file opened for locking, made when there is none. Only a plain
// file, reached by no link, is one: anything else under its name (a link,
// a folder, a FIFO, a socket) gives no descriptor. unmade tells that there
// was none and the folder refused to take one.
UniqueFd OpenLockFile(const std::string& name, bool& unmade) {
  unmade = false;
  constexpr int kFlags = O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
  for (int attempt = 0; attempt < 2; ++attempt) {
    struct stat named{};
    if (::lstat(name.c_str(), &named) != 0) {
      if (errno != ENOENT) return UniqueFd();
      if (int e = CheckFileOperation(FileOperation::Open, name)) {
        errno = e;
        return Unmade(unmade);
      }
      UniqueFd fd(::open(name.c_str(), kFlags | O_CREAT | O_EXCL, 0666));
      if (fd.valid()) {
        // Writable for every user of a shared folder, whatever the umask:
        // the file holds nothing, and a user who cannot open it cannot
        // lock it.
        (void)::fchmod(fd.get(), 0666);
        return fd;
      }
      if (errno == EEXIST) continue;  // made by another copy just now
      return Unmade(unmade);
    }
    if (!S_ISREG(named.st_mode)) return UniqueFd();
    UniqueFd fd(::open(name.c_str(), kFlags));
    struct stat opened{};
    if (!fd.valid() || ::fstat(fd.get(), &opened) != 0 || opened.st_dev != named.st_dev ||
        opened.st_ino != named.st_ino)
      return UniqueFd();
    return fd;
  }
  return UniqueFd();
}

// A folder in which nothing can be made: no copy can save there.
bool FolderUnwritable(const std::string& dir) {
  const std::string folder = dir.empty() ? "." : dir;
  if (::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0) return false;
  return errno == EACCES || errno == EROFS || errno == EPERM;
}

// The lock file of the file target names as it lies.
std::string LockFileOf(std::string target) {
  char real[PATH_MAX];
  if (::realpath(target.c_str(), real) != nullptr) target = real;
  std::string dir = DirName(target);
  return (dir.empty() ? "" : dir + "/") + kLockPrefix + ToUpper(BaseName(target));
}

FileLock::Result LockAt(const std::string& name, UniqueFd& held) {
  bool unmade = false;
  UniqueFd fd = OpenLockFile(name, unmade);
  if (!fd.valid())
    return unmade || FolderUnwritable(DirName(name)) ? FileLock::Result::NoLocks : FileLock::Result::InUse;
  // A lock refused for any reason, a file system without locks too, is
  // never taken for a free file.
  if (TryLock(fd.get(), F_WRLCK) != 0) return FileLock::Result::InUse;
  held = std::move(fd);
  return FileLock::Result::Held;
}

}  // namespace

std::string LockFileName(const std::string& path) { return LockFileOf(ResolveName(path)); }

FileLock::Result FileLock::lock(const std::string& path) {
  fd_.reset();
  struct stat st{};
  if (::stat(ResolveName(path).c_str(), &st) != 0 && errno == ENOENT) return Result::NoFile;
  return lockName(path);
}

FileLock::Result FileLock::lockName(const std::string& path) {
  fd_.reset();
  return LockAt(LockFileName(path), fd_);
}

FileLock::Result FileLock::lockNewName(const std::string& path) {
  fd_.reset();
  const std::string there = UsualSpellingOf(path);
  return LockAt(LockFileOf(there.empty() ? path : there), fd_);
}

int LockForWriting(int fd) { return TryLock(fd, F_WRLCK); }

UniqueFd MarkBeingWritten(int fd) {
  if (LockForWriting(fd) != 0) return UniqueFd();
  return UniqueFd(::fcntl(fd, F_DUPFD_CLOEXEC, 0));
}

bool NoWriterHolds(int fd) { return TryLock(fd, F_RDLCK) == 0; }

}  // namespace rq

/*
 * Works on a folder through an open descriptor, so that names are looked up in the folder that was
 * opened, even if its path is later renamed or replaced. open or openIn must succeed before the
 * other methods are of use: they work through dir_, while path_ only builds the full names for
 * CheckFileOperation and for folders opened below. The free functions at the end work on plain
 * paths and descriptors, with no handle.
 */
#include "platform/files/folder_handle.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "platform/files/posix/file_mode.h"
#include "platform/files/file_operation_seam.h"

namespace rq {

// O_NOFOLLOW refuses a link as the last part of path; links in earlier parts are still followed.
int FolderHandle::open(const std::string& path) {
  dir_.reset(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (!dir_.valid()) return errno;
  path_ = path;
  return 0;
}

int FolderHandle::openIn(const FolderHandle& parent, const std::string& name) {
  dir_.reset(::openat(parent.dir_.get(), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (!dir_.valid()) return errno;
  path_ = parent.path_ + "/" + name;
  return 0;
}

// True only while path is its own real path and still leads to the folder opened here. A relative
// path or one through a link fails the text comparison; another folder put under the same name
// fails on device and inode.
bool FolderHandle::heldAt(const std::string& path) const {
  char real[PATH_MAX];
  if (!dir_.valid() || !::realpath(path.c_str(), real) || path != real) return false;
  return SameFile(StampOfOpenFile(dir_.get()), StampOfPath(real));
}

FileFacts FolderHandle::factsOf(const std::string& name) const {
  struct stat st{};
  if (::fstatat(dir_.get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return {.error = errno};
  return FactsOfStat(st);
}

// Any failure gives the default stamp and loses the reason; factsOf keeps the errno.
FileStamp FolderHandle::stampOf(const std::string& name) const {
  struct stat st{};
  if (::fstatat(dir_.get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return {};
  return StampOfStat(st);
}

int FolderHandle::createFile(const std::string& name, unsigned permissions, bool exact,
                             UniqueFd& file) const {
  if (int e = CheckFileOperation(FileOperation::Open, path_ + "/" + name)) return e;
  const mode_t mode = static_cast<mode_t>(permissions);
  // O_EXCL makes a name already there, a link included, fail with EEXIST, so no existing file is
  // opened or changed.
  file.reset(::openat(dir_.get(), name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                      mode));
  if (!file.valid()) return errno;
  // The umask cuts the mode given to openat: 0666 under umask 022 makes 0644. fchmod is not
  // subject to it. When it fails, the file has already been made and the caller's descriptor holds
  // it.
  if (exact && ::fchmod(file.get(), mode) != 0) return errno;
  return 0;
}

int FolderHandle::rename(const std::string& from, const std::string& to) const {
  if (int e = CheckFileOperation(FileOperation::Rename, path_ + "/" + to)) return e;
  return ::renameat(dir_.get(), from.c_str(), dir_.get(), to.c_str()) == 0 ? 0 : errno;
}

int FolderHandle::remove(const std::string& name) const {
  if (int e = CheckFileOperation(FileOperation::Unlink, path_ + "/" + name)) return e;
  return ::unlinkat(dir_.get(), name.c_str(), 0) == 0 ? 0 : errno;
}

int FolderHandle::removeFolder(const std::string& name) const {
  if (int e = CheckFileOperation(FileOperation::Unlink, path_ + "/" + name)) return e;
  return ::unlinkat(dir_.get(), name.c_str(), AT_REMOVEDIR) == 0 ? 0 : errno;
}

// The duplicate descriptor shares its read position with dir_, hence the rewind: without it a
// second call would start where the first ended. An empty result can mean a failure as well as an
// empty folder.
std::vector<std::string> FolderHandle::names() const {
  std::vector<std::string> names;
  // The listing gets a descriptor of its own, closed with it.
  const int fd = ::fcntl(dir_.get(), F_DUPFD_CLOEXEC, 0);
  if (fd < 0) return names;
  DIR* d = ::fdopendir(fd);
  if (!d) {
    ::close(fd);
    return names;
  }
  ::rewinddir(d);
  while (dirent* e = ::readdir(d)) {
    std::string name = e->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  ::closedir(d);
  return names;
}

// A file longer than limit gives its first limit bytes and still returns 0; the size in stamp,
// taken before the reading, tells the difference. bytes counts only when 0 is returned, since a
// read error leaves it at its full limit length.
int FolderHandle::readFile(const std::string& name, size_t limit, std::string& bytes,
                           FileStamp& stamp) const {
  bytes.clear();
  // O_NONBLOCK keeps a FIFO from stalling the open; the type is then tested on the descriptor
  // itself, and the flag is cleared before reading.
  UniqueFd file(::openat(dir_.get(), name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (!file.valid()) return errno;
  struct stat st{};
  if (::fstat(file.get(), &st) != 0) return errno;
  if (!S_ISREG(st.st_mode)) return EINVAL;
  stamp = StampOfStat(st);
  ::fcntl(file.get(), F_SETFL, 0);
  bytes.resize(limit);
  size_t used = 0;
  // One read may return less than asked. With limit 10 and a file of 4 bytes, the first read gives
  // 4, the next gives 0 and ends the loop, and bytes is cut to 4.
  while (used < limit) {
    ssize_t n = ::read(file.get(), bytes.data() + used, limit - used);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) break;
    used += static_cast<size_t>(n);
  }
  bytes.resize(used);
  return 0;
}

void FolderHandle::flush() const {
  if (CheckFileOperation(FileOperation::Flush, path_) == 0) ::fsync(dir_.get());
}

// Follows links, unlike readFile. A failed open is told in openError, a failed fstat in
// facts.error; a folder opens without error, so the caller must look at facts.ordinary.
FileToCopy OpenToCopy(const std::string& path) {
  FileToCopy f;
  f.file.reset(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (!f.file.valid()) {
    f.openError = errno;
    return f;
  }
  struct stat st{};
  if (::fstat(f.file.get(), &st) != 0) {
    f.facts.error = errno;
    return f;
  }
  f.facts = FactsOfStat(st);
  f.stamp = StampOfStat(st);
  f.permissions = st.st_mode & 0777;
  if (f.facts.ordinary) ::fcntl(f.file.get(), F_SETFL, 0);
  return f;
}

int MakeFolder(const std::string& path, unsigned permissions) {
  if (int e = CheckFileOperation(FileOperation::Open, path)) return e;
  return ::mkdir(path.c_str(), static_cast<mode_t>(permissions)) == 0 ? 0 : errno;
}

// real is left as it was on failure.
int RealPathOf(const std::string& path, std::string& real) {
  char buf[PATH_MAX];
  if (!::realpath(path.c_str(), buf)) return errno;
  real = buf;
  return 0;
}

int FlushToDisk(int fd) { return ::fsync(fd) == 0 ? 0 : errno; }

}  // namespace rq

/*
 * Describes files and folders by path, and renames or removes them, with failures given as errno
 * values. The renames and RemoveFile ask CheckFileOperation first, and a nonzero answer is
 * returned in place of making the system call.
 */
#include "platform/files/file_operation_seam.h"
#include "platform/files/file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files/posix/file_mode.h"
#include "platform/files/file_names.h"
#include "platform/files/file_stamp.h"

namespace rq {

namespace {

// Reads errno, so it must be called straight after the stat, before another call can overwrite it.
FileFacts FactsOfMode(int result, const struct stat& st) {
  if (result != 0) return {.error = errno};
  return FactsOfStat(st);
}

}  // namespace

FileFacts FactsOf(const std::string& path) {
  struct stat st{};
  int r = ::stat(path.c_str(), &st);
  return FactsOfMode(r, st);
}

// lstat does not follow a link in the last part: a dangling link has facts here, where FactsOf
// gives ENOENT.
FileFacts NameFactsOf(const std::string& path) {
  struct stat st{};
  int r = ::lstat(path.c_str(), &st);
  return FactsOfMode(r, st);
}

int FolderListingError(const std::string& folder) {
  DIR* d = ::opendir(folder.c_str());
  if (!d) return errno;
  ::closedir(d);
  return 0;
}

bool CanCreateIn(const std::string& folder) {
  return ::access(folder.c_str(), W_OK | X_OK) == 0;
}

int RenameNoReplace(const std::string& from, const std::string& to) {
  if (int e = CheckFileOperation(FileOperation::Rename, to)) return e;
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  // File systems without the no-replace flag: a test just before, then the
  // plain rename.
  if (errno == EINVAL || errno == ENOSYS) {
    // Tested without following links, so even a dangling link counts as a name taken.
    if (NameFactsOf(to).error == 0) return EEXIST;
    if (::rename(from.c_str(), to.c_str()) == 0) return 0;
  }
  // After the fallback this is the plain rename's error, otherwise renameat2's own, such as EEXIST
  // for a name taken.
  return errno;
}

int RenameOver(const std::string& from, const std::string& to) {
  if (int e = CheckFileOperation(FileOperation::Rename, to)) return e;
  return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

int RemoveFile(const std::string& path) {
  if (int e = CheckFileOperation(FileOperation::Unlink, path)) return e;
  return ::unlink(path.c_str()) == 0 ? 0 : errno;
}

int RemoveEmptyFolder(const std::string& path) { return ::rmdir(path.c_str()) == 0 ? 0 : errno; }

}  // namespace rq

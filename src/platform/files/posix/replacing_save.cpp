#include "platform/files/replacing_save.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <optional>
#include <vector>

#include "platform/files/posix/file_mode.h"
#include "platform/files/file_lock.h"
#include "platform/files/file_names.h"
#include "platform/files/replacing_save_file.h"
#include "platform/files/unique_fd.h"

namespace rq {

namespace {

// The file a link names, through every link on the way, so a save writes
// the shared file and the link stays. False (ELOOP) for a link that never
// ends in a file; a dangling link names the file to create.
bool FollowLinks(std::string& path) {
  for (int hop = 0; hop < 40; ++hop) {
    std::string to(PATH_MAX, '\0');
    ssize_t n = ::readlink(path.c_str(), to.data(), to.size());
    if (n < 0) return true;  // not a link: this is the file
    to.resize(static_cast<size_t>(n));
    if (to.empty()) break;
    if (to[0] != '/') {
      std::string dir = DirName(path);
      if (!dir.empty()) to = (dir == "/" ? "/" : dir + "/") + to;
    }
    path = to;
  }
  errno = ELOOP;
  return false;
}

}  // namespace

int ReplaceFile(const std::string& path, const std::string& bytes, const FileStamp* unchanged,
                SaveQueue* queue) {
  std::string target = ResolveName(path);
  struct stat st{};
  if (::lstat(target.c_str(), &st) != 0) return WriteWholeFile(NewFileName(path), bytes, unchanged, queue);
  if (S_ISLNK(st.st_mode) && !FollowLinks(target)) return errno;
  // A read-only file is not written over: the rename would replace it
  // where opening it for writing would have been refused.
  if (::stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode) && !WritableByMode(st.st_mode))
    return EACCES;
  return WriteWholeFile(target, bytes, unchanged, queue);
}

namespace {

// A temporary file nobody writes: a regular file whose writer's lock can
// be taken. The file is removed only while that lock is held here and the
// name still leads to it, so a writer that renamed it meanwhile loses
// nothing.
void RemoveIfStale(const std::string& path) {
  UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (!fd.valid()) return;
  struct stat opened{}, named{};
  if (::fstat(fd.get(), &opened) != 0 || !S_ISREG(opened.st_mode)) return;
  if (!NoWriterHolds(fd.get())) return;
  if (::lstat(path.c_str(), &named) != 0 || named.st_dev != opened.st_dev ||
      named.st_ino != opened.st_ino)
    return;
  ::unlink(path.c_str());
}

}  // namespace

void RemoveStaleTemporaries(const std::string& dir) {
  const std::string folder = dir.empty() ? "." : dir;
  DIR* d = ::opendir(folder.c_str());
  if (!d) return;
  std::vector<std::string> found;
  while (dirent* e = ::readdir(d)) {
    std::string name = e->d_name;
    if (name.rfind(kTempPrefix, 0) == 0) found.push_back(name);
  }
  ::closedir(d);
  for (const auto& n : found) RemoveIfStale(folder + "/" + n);
}

}  // namespace rq

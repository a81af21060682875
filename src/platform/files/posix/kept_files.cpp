// The kept files' system calls on Linux (kept_file_calls.h).
#include "platform/files/kept_file_calls.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files/write_all.h"

namespace rq {

int OpenLog(const std::string& path, UniqueFd& fd, int64_t& size) {
  fd.reset(::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644));
  if (!fd.valid()) return errno == EMLINK ? ELOOP : errno;  // EMLINK: a link, on some systems
  struct stat st{};
  if (::fstat(fd.get(), &st) != 0) return errno;
  if (S_ISDIR(st.st_mode)) return EISDIR;
  if (!S_ISREG(st.st_mode)) return EINVAL;
  if (st.st_nlink > 1) return EMLINK;
  // Held while the lines go on; dropped when the descriptor closes.
  if (::flock(fd.get(), LOCK_EX) != 0) return errno;
  // The size under the lock: another copy may have appended meanwhile.
  if (::fstat(fd.get(), &st) != 0) return errno;
  size = st.st_size;
  return 0;
}

int64_t ReadAt(int fd, char* buf, size_t n, int64_t at) {
  return static_cast<int64_t>(::pread(fd, buf, n, static_cast<off_t>(at)));
}

int WriteAt(int fd, int64_t at, std::string_view bytes) {
  if (::lseek(fd, static_cast<off_t>(at), SEEK_SET) < 0) return errno;
  return WriteAll(fd, bytes) ? 0 : errno ? errno : EIO;
}

bool CutTo(int fd, int64_t size) { return ::ftruncate(fd, static_cast<off_t>(size)) == 0; }

// A link, unlike a rename, never replaces a file already there.
int PlaceUnderNewName(const std::string& from, const std::string& to) {
  return ::link(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

int NamesIn(const std::string& folder, std::vector<std::string>& names) {
  DIR* d = ::opendir(folder.c_str());
  if (!d) return errno;
  while (dirent* e = ::readdir(d)) {
    std::string name = e->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  ::closedir(d);
  return 0;
}

}  // namespace rq

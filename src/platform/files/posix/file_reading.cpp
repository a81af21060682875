// The system calls of file_reading.cpp on POSIX, and the existence test.
#include "platform/files/file_reading.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files/file_names.h"
#include "platform/files/file_reading_calls.h"
#include "platform/files/posix/file_mode.h"

namespace rq {

// Readable and writable by its mode bits: a program run as root could open
// a read-only file for writing all the same.
bool PassesExistenceTest(unsigned mode) {
  return S_ISREG(mode) && WritableByMode(mode) && ReadableByMode(mode);
}

bool FileExists(const std::string& name) {
  if (name.empty()) return false;
  struct stat st{};
  // The name as given first: only a miss needs the case-insensitive search.
  if (::stat(name.c_str(), &st) != 0 && ::stat(ResolveName(name).c_str(), &st) != 0) return false;
  return PassesExistenceTest(st.st_mode);
}

// Opened without waiting: a FIFO would otherwise block the open until a
// writer came. What it is, fstat says. Nothing here holds a file open
// against others.
bool OpenAndDescribe(const std::string& path, UniqueFd& fd, unsigned& mode, uint64_t& size,
                     bool& heldOpen) {
  heldOpen = false;
  constexpr int kFlags = O_RDONLY | O_NONBLOCK | O_CLOEXEC;
  fd.reset(::open(path.c_str(), kFlags));
  if (!fd.valid() && errno == ENOENT) fd.reset(::open(ResolveName(path).c_str(), kFlags));
  if (!fd.valid()) return false;
  struct stat st{};
  if (::fstat(fd.get(), &st) != 0) return false;
  mode = st.st_mode;
  size = static_cast<uint64_t>(st.st_size);
  return true;
}

int64_t ReadSome(int fd, char* buf, size_t n, int& error, size_t& /*waits*/) {
  for (;;) {
    const ssize_t got = ::read(fd, buf, n);
    if (got >= 0) return got;
    if (errno != EINTR) {
      error = errno;
      return -1;
    }
  }
}

}  // namespace rq

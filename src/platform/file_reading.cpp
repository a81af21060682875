#include "platform/file_reading.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/file_names.h"
#include "platform/run_time_error.h"

namespace rq {

namespace {

// Readable and writable by its mode bits: a program run as root could open
// a read-only file for writing all the same.
bool passesExistenceTest(const struct stat& st) {
  return S_ISREG(st.st_mode) && (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0 &&
         (st.st_mode & (S_IRUSR | S_IRGRP | S_IROTH)) != 0;
}

// Reads what is left of fd into out, straight into its buffer.
void readAll(int fd, const std::string& path, std::string& out, size_t expected = 0) {
  out.clear();
  size_t used = 0;
  // Room for the whole file and one byte more, so the end shows at once.
  out.resize(expected ? expected + 1 : 32768);
  for (;;) {
    if (used == out.size()) out.resize(out.size() * 2);
    ssize_t n = ::read(fd, out.data() + used, out.size() - used);
    if (n < 0) {
      if (errno == EINTR) continue;
      int e = errno;
      ::close(fd);
      runTimeError(dos_error::ReadError, "reading " + path + ": " + std::strerror(e));
    }
    if (n == 0) break;
    used += static_cast<size_t>(n);
  }
  out.resize(used);
}

int openForReading(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0 && errno == ENOENT) fd = ::open(resolveName(path).c_str(), O_RDONLY | O_CLOEXEC);
  return fd;
}

}  // namespace

bool fileExists(const std::string& name) {
  if (name.empty()) return false;
  struct stat st{};
  // The name as given first: only a miss needs the case-insensitive search.
  if (::stat(name.c_str(), &st) != 0 && ::stat(resolveName(name).c_str(), &st) != 0) return false;
  return passesExistenceTest(st);
}

bool readWholeFile(const std::string& path, std::string& out) {
  int fd = openForReading(path);
  if (fd < 0) return false;
  readAll(fd, path, out);
  ::close(fd);
  return true;
}

bool readExistingFile(const std::string& name, std::string& out) {
  if (name.empty()) return false;
  int fd = openForReading(name);
  if (fd < 0) {
    // A file that exists but cannot be opened (no read permission) fails
    // the existence test like a missing one.
    return false;
  }
  struct stat st{};
  if (::fstat(fd, &st) != 0 || !passesExistenceTest(st)) {
    ::close(fd);
    return false;
  }
  readAll(fd, name, out, static_cast<size_t>(st.st_size));
  ::close(fd);
  return true;
}

}  // namespace rq

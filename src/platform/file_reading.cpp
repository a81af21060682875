#include "platform/file_reading.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/file_names.h"
#include "platform/run_time_error.h"
#include "platform/unique_fd.h"

namespace rq {

namespace {

// Readable and writable by its mode bits: a program run as root could open
// a read-only file for writing all the same.
bool passesExistenceTest(const struct stat& st) {
  return S_ISREG(st.st_mode) && (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0 &&
         (st.st_mode & (S_IRUSR | S_IRGRP | S_IROTH)) != 0;
}

// Reads what is left of fd into out, straight into its buffer. The caller
// keeps the descriptor, also when the read ends in a run-time error.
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
      runTimeError(dos_error::ReadError, "reading " + path + ": " + std::strerror(errno));
    }
    if (n == 0) break;
    used += static_cast<size_t>(n);
  }
  out.resize(used);
}

UniqueFd openForReading(const std::string& path) {
  UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd.valid() && errno == ENOENT) fd.reset(::open(resolveName(path).c_str(), O_RDONLY | O_CLOEXEC));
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
  UniqueFd fd = openForReading(path);
  if (!fd.valid()) return false;
  readAll(fd.get(), path, out);
  return true;
}

bool readExistingFile(const std::string& name, std::string& out) {
  if (name.empty()) return false;
  UniqueFd fd = openForReading(name);
  if (!fd.valid()) {
    // A file that exists but cannot be opened (no read permission) fails
    // the existence test like a missing one.
    return false;
  }
  struct stat st{};
  if (::fstat(fd.get(), &st) != 0 || !passesExistenceTest(st)) return false;
  readAll(fd.get(), name, out, static_cast<size_t>(st.st_size));
  return true;
}

}  // namespace rq

#include "platform/files/file_reading.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/files/posix/file_mode.h"
#include "platform/files/file_names.h"
#include "platform/program/run_time_error.h"
#include "platform/files/unique_fd.h"

namespace rq {

namespace {

// Reads what is left of fd, up to limit bytes, into out, straight into its
// buffer: room for the whole file and one byte more, so the end shows at
// once, but never more than the limit (a sparse file may claim terabytes).
// Returns 0 or the errno of a failed read; the caller keeps the descriptor.
int ReadAll(int fd, std::string& out, size_t limit, size_t expected) {
  out.clear();
  size_t used = 0;
  out.resize(expected < limit ? expected + 1 : limit);
  for (;;) {
    if (used == out.size()) {
      if (used >= limit) break;
      out.resize(std::min(std::max<size_t>(out.size() * 2, 4096), limit));
    }
    ssize_t n = ::read(fd, out.data() + used, out.size() - used);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (n == 0) break;
    used += static_cast<size_t>(n);
  }
  out.resize(used);
  return 0;
}

// A read that fails after the open is a run-time error 100.
void ReadAllOrStop(int fd, const std::string& path, std::string& out, size_t limit,
                   size_t expected) {
  if (int e = ReadAll(fd, out, limit, expected))
    RunTimeError(dos_error::ReadError, "reading " + path + ": " + std::strerror(e));
}

// Opened without waiting: a FIFO would otherwise block the open until a
// writer came. What it is, the caller asks with fstat.
UniqueFd OpenForReading(const std::string& path) {
  constexpr int kFlags = O_RDONLY | O_NONBLOCK | O_CLOEXEC;
  UniqueFd fd(::open(path.c_str(), kFlags));
  if (!fd.valid() && errno == ENOENT) fd.reset(::open(ResolveName(path).c_str(), kFlags));
  return fd;
}

}  // namespace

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

bool ReadWholeFile(const std::string& path, std::string& out, size_t limit) {
  int readError = 0;
  bool read = ReadWholeFile(path, out, limit, readError);
  if (readError != 0)
    RunTimeError(dos_error::ReadError, "reading " + path + ": " + std::strerror(readError));
  return read;
}

bool ReadWholeFile(const std::string& path, std::string& out, size_t limit, int& readError) {
  readError = 0;
  UniqueFd fd = OpenForReading(path);
  if (!fd.valid()) return false;
  struct stat st{};
  if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  readError = ReadAll(fd.get(), out, limit, static_cast<size_t>(st.st_size));
  return readError == 0;
}

bool ReadExistingFile(const std::string& name, std::string& out, size_t limit) {
  if (name.empty()) return false;
  UniqueFd fd = OpenForReading(name);
  if (!fd.valid()) {
    // A file that exists but cannot be opened (no read permission) fails
    // the existence test like a missing one.
    return false;
  }
  struct stat st{};
  if (::fstat(fd.get(), &st) != 0 || !PassesExistenceTest(st.st_mode)) return false;
  ReadAllOrStop(fd.get(), name, out, limit, static_cast<size_t>(st.st_size));
  return true;
}

UniqueFd OpenForPieces(const std::string& path, uint64_t& size) {
  UniqueFd fd = OpenForReading(path);
  struct stat st{};
  if (!fd.valid() || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return UniqueFd();
  size = static_cast<uint64_t>(st.st_size);
  return fd;
}

}  // namespace rq

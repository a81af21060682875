// The reads of data files, the same on every system: the read loop and what
// a failed open or read means. The system calls are in file_reading_calls.h.
#include "platform/files/file_reading.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/files/file_reading_calls.h"
#include "platform/program/run_time_error.h"

namespace rq {

namespace {

constexpr unsigned kTypeMask = 0170000, kOrdinary = 0100000;

// Reads what is left of fd, up to limit bytes, into out, straight into its
// buffer: room for the whole file and one byte more, so the end shows at
// once, but never more than the limit (a sparse file may claim terabytes).
// Returns 0 or the errno of a failed read, with out holding what was read;
// the caller keeps the descriptor.
int ReadAll(int fd, std::string& out, size_t limit, size_t expected) {
  out.clear();
  size_t used = 0, waits = 0;
  out.resize(expected < limit ? expected + 1 : limit);
  for (;;) {
    if (used == out.size()) {
      if (used >= limit) break;
      out.resize(std::min(std::max<size_t>(out.size() * 2, 4096), limit));
    }
    int error = 0;
    const int64_t n = ReadSome(fd, out.data() + used, out.size() - used, error, waits);
    if (n < 0) {
      out.resize(used);
      return error;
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

}  // namespace

bool ReadWholeFile(const std::string& path, std::string& out, size_t limit) {
  int readError = 0;
  bool read = ReadWholeFile(path, out, limit, readError);
  if (readError != 0)
    RunTimeError(dos_error::ReadError, "reading " + path + ": " + std::strerror(readError));
  return read;
}

bool ReadWholeFile(const std::string& path, std::string& out, size_t limit, int& readError) {
  readError = 0;
  UniqueFd fd;
  unsigned mode = 0;
  uint64_t size = 0;
  bool heldOpen = false;
  if (!OpenAndDescribe(path, fd, mode, size, heldOpen) || (mode & kTypeMask) != kOrdinary) {
    if (heldOpen) readError = EACCES;
    return false;
  }
  readError = ReadAll(fd.get(), out, limit, static_cast<size_t>(size));
  return readError == 0;
}

bool ReadExistingFile(const std::string& name, std::string& out, size_t limit) {
  if (name.empty()) return false;
  UniqueFd fd;
  unsigned mode = 0;
  uint64_t size = 0;
  bool heldOpen = false;
  // A file that exists but cannot be opened (no read permission) fails the
  // existence test like a missing one; one held open by another program is
  // there, and cannot be read.
  if (!OpenAndDescribe(name, fd, mode, size, heldOpen) || !PassesExistenceTest(mode)) {
    if (heldOpen) RunTimeError(dos_error::ReadError, "reading " + name + ": " + std::strerror(EACCES));
    return false;
  }
  ReadAllOrStop(fd.get(), name, out, limit, static_cast<size_t>(size));
  return true;
}

UniqueFd OpenForPieces(const std::string& path, uint64_t& size) {
  UniqueFd fd;
  unsigned mode = 0;
  bool heldOpen = false;
  if (!OpenAndDescribe(path, fd, mode, size, heldOpen) || (mode & kTypeMask) != kOrdinary) return UniqueFd();
  return fd;
}

}  // namespace rq

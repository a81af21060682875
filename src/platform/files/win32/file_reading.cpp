#include "platform/files/file_reading.h"

#include <io.h>
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iterator>

#include "platform/files/file_names.h"
#include "platform/program/run_time_error.h"
#include "platform/files/unique_fd.h"
#include "platform/files/win32/brief_waits.h"
#include "platform/files/win32/file_handle.h"
#include "platform/files/win32/wide_names.h"

namespace rq {

namespace {

// Reads what is left of fd, up to limit bytes, into out: room for the whole
// file and one byte more, so the end shows at once, but never more than
// the limit. 0, or the errno of a failed read. A range another program
// has locked (the journal while another copy appends to it and flushes)
// is read again once it lets go, as it does within moments.
int ReadAll(int fd, std::string& out, size_t limit, size_t expected) {
  out.clear();
  size_t used = 0, waited = 0;
  out.resize(expected < limit ? expected + 1 : limit);
  for (;;) {
    if (used == out.size()) {
      if (used >= limit) break;
      out.resize(std::min(std::max<size_t>(out.size() * 2, 4096), limit));
    }
    const unsigned want = static_cast<unsigned>(std::min<size_t>(out.size() - used, 1u << 30));
    int n = ::_read(fd, out.data() + used, want);
    if (n < 0 && _doserrno == ERROR_LOCK_VIOLATION && waited < std::size(kBriefWaitsMs)) {
      Sleep(kBriefWaitsMs[waited++]);
      continue;
    }
    if (n < 0) {
      out.resize(used);
      return errno ? errno : EIO;
    }
    if (n == 0) break;
    used += static_cast<size_t>(n);
  }
  out.resize(used);
  return 0;
}

void ReadAllOrStop(int fd, const std::string& path, std::string& out, size_t limit,
                   size_t expected) {
  if (int e = ReadAll(fd, out, limit, expected))
    RunTimeError(dos_error::ReadError, "reading " + path + ": " + std::strerror(e));
}

// Names are found in any case by Windows itself. heldOpen: the file is
// there but another program holds it open without sharing, so it cannot
// be read now; it is not missing.
bool OpenAndDescribe(const std::string& path, UniqueFd& fd, unsigned& mode, uint64_t& size,
                     bool& heldOpen) {
  fd = OpenForReadingShared(path);
  if (!fd.valid()) {
    const DWORD e = GetLastError();
    heldOpen = e == ERROR_SHARING_VIOLATION || e == ERROR_LOCK_VIOLATION;
    return false;
  }
  heldOpen = false;
  return DescribeOpenFile(fd.get(), mode, size);
}

}  // namespace

// Readable and writable by its mode bits, as on Linux; on Windows the
// bits come from the read-only attribute.
bool PassesExistenceTest(unsigned mode) {
  constexpr unsigned kTypeMask = 0170000, kRegular = 0100000;
  return (mode & kTypeMask) == kRegular && (mode & 0222) != 0 && (mode & 0444) != 0;
}

bool FileExists(const std::string& name) {
  if (name.empty()) return false;
  return PassesExistenceTest(ModeOfAttributes(GetFileAttributesW(WideName(name).c_str())));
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
  UniqueFd fd;
  unsigned mode = 0;
  uint64_t size = 0;
  bool heldOpen = false;
  if (!OpenAndDescribe(path, fd, mode, size, heldOpen) || (mode & 0170000) != 0100000) {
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
  if (!OpenAndDescribe(path, fd, mode, size, heldOpen) || (mode & 0170000) != 0100000) return UniqueFd();
  return fd;
}

}  // namespace rq

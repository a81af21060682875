// The system calls of file_reading.cpp on Windows, and the existence test.
#include "platform/files/file_reading.h"

#include <io.h>
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <iterator>

#include "platform/files/file_reading_calls.h"
#include "platform/files/win32/brief_waits.h"
#include "platform/files/win32/file_handle.h"
#include "platform/files/win32/wide_names.h"

namespace rq {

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

// Names are found in any case by Windows itself.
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

// A range another program has locked lets go within moments: it is read
// again after each of the brief waits.
int64_t ReadSome(int fd, char* buf, size_t n, int& error, size_t& waits) {
  const unsigned want = static_cast<unsigned>(std::min<size_t>(n, 1u << 30));
  for (;;) {
    const int got = ::_read(fd, buf, want);
    if (got >= 0) return got;
    if (_doserrno == ERROR_LOCK_VIOLATION && waits < std::size(kBriefWaitsMs)) {
      Sleep(kBriefWaitsMs[waits++]);
      continue;
    }
    error = errno ? errno : EIO;
    return -1;
  }
}

}  // namespace rq

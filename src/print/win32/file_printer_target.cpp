// Where the print file is opened, and how the file held open is known
// again at its path, on Windows.
#include <windows.h>

#include <cerrno>

#include "platform/files/win32/file_handle.h"
#include "platform/files/win32/wide_names.h"
#include "platform/files/file_names.h"
#include "print/file_printer.h"
#include "print/win32/shown_name.h"

namespace rq {

// Opens the print file for appending (shared, so another program may read
// it meanwhile) and remembers which file it is. Returns 0 or an errno value.
// A device's name (LPT1.PRN) is refused: made as a file through the
// \\?\ form, no Windows tool could open it afterwards.
int FilePrinter::openTarget(bool create) {
  fd_.reset();
  if (IsDeviceName(path_)) return EINVAL;
  HANDLE h = CreateFileW(ExactFileName(path_).c_str(), FILE_APPEND_DATA,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         create ? OPEN_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return ErrnoOfLastError();
  fd_.reset(DescriptorOf(h, false));
  if (!fd_.valid()) return errno;
  opened_ = StampOfOpenFile(fd_.get());
  return 0;
}

// The print file's path stands under the printer's messages, so a folder
// typed wrong is seen.
std::string FilePrinter::shownName() const { return ShownName(path_); }

// True when the file held open is still the one at the path.
bool FilePrinter::stillAtPath() const {
  if (!fd_.valid()) return false;
  HANDLE h = CreateFileW(ExactFileName(path_).c_str(), 0,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  const int fd = DescriptorOf(h, true);
  if (fd < 0) return false;
  UniqueFd named(fd);
  return SameFile(StampOfOpenFile(named.get()), opened_);
}

}  // namespace rq

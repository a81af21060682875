/*
 * Carries files between the Windows API and C runtime descriptors. A handle opened here goes
 * through DescriptorOf, which takes ownership of it, and HandleOf only lends the handle back for
 * calls that need one.
 */
#include "platform/files/win32/file_handle.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cerrno>

#include "platform/files/win32/wide_names.h"

namespace rq {

void* HandleOf(int fd) { return reinterpret_cast<HANDLE>(_get_osfhandle(fd)); }

int DescriptorOf(void* handle, bool readOnly) {
  int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle),
                           (readOnly ? _O_RDONLY : _O_WRONLY) | _O_BINARY);
  if (fd < 0) {
    CloseHandle(handle);
    errno = EMFILE;
  }
  return fd;
}

UniqueFd OpenForReadingShared(const std::string& path) {
  HANDLE h = CreateFileW(WideName(path).c_str(), GENERIC_READ,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    ErrnoOfLastError();
    return UniqueFd();
  }
  return UniqueFd(DescriptorOf(h, true));
}

bool DescribeOpenFile(int fd, unsigned& mode, uint64_t& size) {
  BY_HANDLE_FILE_INFORMATION info{};
  HANDLE h = HandleOf(fd);
  // The disk test keeps out pipes and consoles, which have no size or attributes to report.
  if (GetFileType(h) != FILE_TYPE_DISK || !GetFileInformationByHandle(h, &info)) return false;
  mode = ModeOfAttributes(info.dwFileAttributes);
  // Widened before the shift: halves of 1 and 5 make 4294967301.
  size = (static_cast<uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
  return true;
}

}  // namespace rq

// The intent file's system calls on Windows (intent_file_calls.h).
#include "platform/files/intent_file_calls.h"

#include <windows.h>

#include <cerrno>

#include "platform/files/file_system.h"
#include "platform/files/win32/file_handle.h"
#include "platform/files/win32/wide_names.h"

namespace rq {

namespace {

// Sharing all three kinds of access, deletion included, lets a second handle open a note that is
// already held, as NamesOpenNote needs; how decides whether the file must be new or must exist.
HANDLE OpenNote(const std::string& path, DWORD how) {
  return CreateFileW(WideName(path).c_str(), GENERIC_READ | GENERIC_WRITE,
                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, how,
                     FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

int CreateIntentFile(const std::string& path, UniqueFd& fd) {
  // CREATE_NEW refuses a name already taken, so when two runs race for one path a single run gets
  // 0 and the other gets EEXIST.
  HANDLE h = OpenNote(path, CREATE_NEW);
  if (h == INVALID_HANDLE_VALUE) return ErrnoOfLastError();
  fd.reset(DescriptorOf(h, false));
  return fd.valid() ? 0 : errno;
}

bool OpenLeftIntentFile(const std::string& path, UniqueFd& fd, uint64_t& size) {
  HANDLE h = OpenNote(path, OPEN_EXISTING);
  if (h == INVALID_HANDLE_VALUE) return false;
  fd.reset(DescriptorOf(h, false));
  unsigned mode = 0;
  // The type bits must say regular file: 0100666 passes, a folder's 0040755 does not. On false, fd
  // may still hold the descriptor set above.
  return fd.valid() && DescribeOpenFile(fd.get(), mode, size) && (mode & 0170000) == 0100000;
}

bool NamesOpenNote(const std::string& path, int fd, uint64_t& size) {
  BY_HANDLE_FILE_INFORMATION open{}, named{};
  if (!GetFileInformationByHandle(static_cast<HANDLE>(HandleOf(fd)), &open)) return false;
  HANDLE h = OpenNote(path, OPEN_EXISTING);
  if (h == INVALID_HANDLE_VALUE) return false;
  const bool got = GetFileInformationByHandle(h, &named);
  CloseHandle(h);
  // The size comes from the held file, not from the one now under the name, and it is set even
  // when the two turn out to differ.
  size = static_cast<uint64_t>(open.nFileSizeHigh) << 32 | open.nFileSizeLow;
  return got && open.dwVolumeSerialNumber == named.dwVolumeSerialNumber &&
         open.nFileIndexHigh == named.nFileIndexHigh && open.nFileIndexLow == named.nFileIndexLow;
}

// A file held open is only marked for removal, its name kept until the
// last handle closes: it is let go first.
int RemoveHeldIntentFile(const std::string& path, UniqueFd& held) {
  held.reset();
  return RemoveFile(path);
}

}  // namespace rq

#include "platform/files/save_calls.h"

#include <windows.h>

#include <cerrno>

#include "platform/files/win32/file_handle.h"
#include "platform/files/win32/wide_names.h"

namespace rq {

unsigned long ThisProcessId() { return GetCurrentProcessId(); }

// Nobody else opens it while it is written, which is its mark too: the
// writer's process id in its name tells the sweep whose it is.
int CreateTemporaryFor(const std::string& temporary, const std::string&, UniqueFd& fd, UniqueFd&) {
  HANDLE h = CreateFileW(WideName(temporary).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return ErrnoOfLastError();
  fd.reset(DescriptorOf(h, false));
  if (fd.valid()) return 0;
  const int error = errno;
  DeleteFileW(WideName(temporary).c_str());
  return error;
}

// Windows has no hint to begin writing back; the flush does it all.
void StartWriteBack(int, int64_t) {}

}  // namespace rq

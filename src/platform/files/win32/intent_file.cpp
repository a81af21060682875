#include "platform/files/intent_file.h"

#include <io.h>
#include <windows.h>

#include <cerrno>

#include "platform/files/file_lock.h"
#include "platform/files/file_operation_seam.h"
#include "platform/files/win32/file_handle.h"
#include "platform/files/win32/wide_names.h"
#include "platform/files/write_all.h"

namespace rq {

int IntentFile::write(const std::string& path, const std::string& bytes) {
  if (int e = CheckFileOperation(FileOperation::Open, path)) return e;
  HANDLE h = CreateFileW(WideName(path).c_str(), GENERIC_READ | GENERIC_WRITE,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return ErrnoOfLastError();
  UniqueFd fd(DescriptorOf(h, false));
  if (!fd.valid()) return errno;
  path_ = path;
  held_ = std::move(fd);
  // Held before a byte is in it, so no reader takes a half-written note.
  int e = LockForWriting(held_.get());
  if (e == 0) e = CheckFileOperation(FileOperation::Write, path);
  if (e == 0 && !WriteAll(held_.get(), bytes)) e = errno ? errno : EIO;
  if (e == 0) e = CheckFileOperation(FileOperation::Flush, path);
  if (e == 0 && !FlushFileBuffers(HandleOf(held_.get()))) e = ErrnoOfLastError();
  if (e != 0) {
    remove();
    return e;
  }
  return 0;
}

void IntentFile::remove() {
  if (path_.empty()) return;
  held_.reset();
  if (CheckFileOperation(FileOperation::Unlink, path_) == 0) DeleteFileW(WideName(path_).c_str());
  path_.clear();
}

bool TakeLeftIntentFile(const std::string& path, std::string& bytes, UniqueFd& taken) {
  HANDLE h = CreateFileW(WideName(path).c_str(), GENERIC_READ | GENERIC_WRITE,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  UniqueFd fd(DescriptorOf(h, false));
  unsigned mode = 0;
  uint64_t size = 0;
  if (!fd.valid() || !DescribeOpenFile(fd.get(), mode, size) || (mode & 0170000) != 0100000 ||
      size > 65536)
    return false;
  if (LockForWriting(fd.get()) != 0) return false;
  bytes.assign(static_cast<size_t>(size), '\0');
  DWORD got = 0;
  if (size > 0 && (!ReadFile(HandleOf(fd.get()), bytes.data(), static_cast<DWORD>(size), &got,
                             nullptr) ||
                   got != size))
    return false;
  taken = std::move(fd);
  return true;
}

void RemoveIntentFile(const std::string& path) {
  if (CheckFileOperation(FileOperation::Unlink, path) != 0) return;
  DeleteFileW(WideName(path).c_str());
}

}  // namespace rq

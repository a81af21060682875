/*
 * Converts between the program's UTF-8 names and Windows' UTF-16 ones, and turns Windows errors
 * and attributes into their POSIX counterparts. Callers widen a name, make the API call and, if it
 * fails, take the error through ErrnoOfLastError.
 */
#include "platform/files/win32/wide_names.h"

#include <windows.h>

#include <cerrno>

namespace rq {

std::wstring WideName(const std::string& utf8) {
  if (utf8.empty()) return {};
  // The first call measures and the second fills. The length is passed explicitly, so no
  // terminator is counted and the string ends at its last character.
  int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring out(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
  return out;
}

std::string Utf8Name(const std::wstring& wide) {
  if (wide.empty()) return {};
  int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0,
                              nullptr, nullptr);
  std::string out(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), out.data(), n,
                      nullptr, nullptr);
  return out;
}

std::wstring ExactFileName(const std::string& utf8) {
  std::wstring w = WideName(utf8);
  for (wchar_t& c : w)
    if (c == L'/') c = L'\\';
  if (w.rfind(L"\\\\?\\", 0) == 0) return w;
  if (w.rfind(L"\\\\", 0) == 0) return L"\\\\?\\UNC\\" + w.substr(2);
  const bool withDrive = w.size() > 2 && w[1] == L':' && w[2] == L'\\';
  if (!withDrive) {
    while (w.rfind(L".\\", 0) == 0) w.erase(0, 2);
    DWORD n = GetCurrentDirectoryW(0, nullptr);
    std::wstring here(n, L'\0');
    // The measuring call counts the terminator and this one does not, so the resize drops it.
    n = GetCurrentDirectoryW(n, here.data());
    here.resize(n);
    // With D:\work as the working folder, "\x" becomes "D:\x" and "x" becomes "D:\work\x".
    if (!w.empty() && w[0] == L'\\')
      w = here.substr(0, 2) + w;  // the root of the current drive
    else
      w = here + (here.empty() || here.back() == L'\\' ? L"" : L"\\") + w;
    // A working folder on a network share gives a joined path that needs the UNC form too.
    if (w.rfind(L"\\\\", 0) == 0) return L"\\\\?\\UNC\\" + w.substr(2);
  }
  return L"\\\\?\\" + w;
}

int ErrnoOfWin32(unsigned long error) {
  switch (error) {
    case ERROR_SUCCESS: return 0;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    // A folder of the path missing (or its drive gone) is ENOENT on POSIX
    // too, so both builds give it the same message and run-time error.
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE: return ENOENT;
    case ERROR_DIRECTORY: return ENOTDIR;
    case ERROR_ACCESS_DENIED:
    // A file another program holds open or locked is reported as access refused, like a lack of
    // rights.
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_CURRENT_DIRECTORY: return EACCES;
    case ERROR_WRITE_PROTECT: return EROFS;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: return EEXIST;
    case ERROR_DIR_NOT_EMPTY: return ENOTEMPTY;
    case ERROR_NOT_SAME_DEVICE: return EXDEV;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return ENOSPC;
    case ERROR_FILE_TOO_LARGE: return EFBIG;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY: return ENOMEM;
    default: return EIO;  // a vanished network drive, a device error
  }
}

// Call this straight after the failure, before another API call can replace the thread's last
// error. The code is both returned and left in errno.
int ErrnoOfLastError() {
  int e = ErrnoOfWin32(GetLastError());
  errno = e;
  return e;
}

unsigned ModeOfAttributes(unsigned long attributes) {
  constexpr unsigned kRegular = 0100000, kFolder = 0040000;
  if (attributes == INVALID_FILE_ATTRIBUTES) return 0;
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return kFolder | 0755;
  if (attributes & FILE_ATTRIBUTE_DEVICE) return 0;
  // A read-only file gives 0100444 and a writable one 0100666. Devices and missing files gave 0
  // above, which has no type bits and so matches neither file nor folder.
  return kRegular | 0444 | ((attributes & FILE_ATTRIBUTE_READONLY) ? 0 : 0222);
}

}  // namespace rq

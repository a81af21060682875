// The kept files' system calls on Windows (kept_file_calls.h).
#include "platform/files/kept_file_calls.h"

#include <io.h>
#include <windows.h>

#include <cerrno>

#include "platform/files/win32/file_handle.h"
#include "platform/files/win32/wide_names.h"
#include "platform/files/write_all.h"

namespace rq {

namespace {

bool SeekTo(HANDLE h, int64_t at) {
  LARGE_INTEGER to{};
  to.QuadPart = at;
  return SetFilePointerEx(h, to, nullptr, FILE_BEGIN) != 0;
}

}  // namespace

// A link there is a reparse point, opened as itself and refused.
int OpenLog(const std::string& path, UniqueFd& fd, int64_t& size) {
  HANDLE h = CreateFileW(WideName(path).c_str(), GENERIC_READ | GENERIC_WRITE,
                         FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (h == INVALID_HANDLE_VALUE) return ErrnoOfLastError();
  fd.reset(DescriptorOf(h, false));
  if (!fd.valid()) return errno;
  BY_HANDLE_FILE_INFORMATION info{};
  if (!GetFileInformationByHandle(h, &info)) return ErrnoOfLastError();
  if (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) return ELOOP;
  if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return EISDIR;
  if (GetFileType(h) != FILE_TYPE_DISK) return EINVAL;
  if (info.nNumberOfLinks > 1) return EMLINK;
  // Held while the lines go on; dropped when the handle closes.
  OVERLAPPED whole{};
  if (!LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK, 0, MAXDWORD, MAXDWORD, &whole)) return ErrnoOfLastError();
  LARGE_INTEGER length{};
  if (!GetFileSizeEx(h, &length)) return ErrnoOfLastError();
  size = length.QuadPart;
  return 0;
}

int64_t ReadAt(int fd, char* buf, size_t n, int64_t at) {
  HANDLE h = HandleOf(fd);
  DWORD got = 0;
  if (!SeekTo(h, at) || !ReadFile(h, buf, static_cast<DWORD>(n), &got, nullptr)) return -1;
  return got;
}

int WriteAt(int fd, int64_t at, std::string_view bytes) {
  if (_lseeki64(fd, at, SEEK_SET) < 0) return errno;
  return WriteAll(fd, bytes) ? 0 : errno ? errno : EIO;
}

bool CutTo(int fd, int64_t size) {
  HANDLE h = HandleOf(fd);
  return SeekTo(h, size) && SetEndOfFile(h);
}

// Without the replace flag the move never replaces a file already there,
// and the write-through has the name on disk when it returns.
int PlaceUnderNewName(const std::string& from, const std::string& to) {
  return MoveFileExW(WideName(from).c_str(), WideName(to).c_str(), MOVEFILE_WRITE_THROUGH)
             ? 0
             : ErrnoOfLastError();
}

int NamesIn(const std::string& folder, std::vector<std::string>& names) {
  WIN32_FIND_DATAW found{};
  HANDLE f = FindFirstFileW(WideName(folder + "/*").c_str(), &found);
  if (f == INVALID_HANDLE_VALUE) return ErrnoOfLastError();
  do {
    std::string name = Utf8Name(found.cFileName);
    if (name != "." && name != "..") names.push_back(name);
  } while (FindNextFileW(f, &found));
  FindClose(f);
  return 0;
}

}  // namespace rq

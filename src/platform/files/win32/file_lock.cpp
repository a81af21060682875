#include "platform/files/file_lock.h"

#include <windows.h>

#include "platform/files/file_names.h"
#include "platform/files/file_operation_seam.h"
#include "platform/files/win32/file_handle.h"
#include "platform/files/win32/wide_names.h"

namespace rq {

namespace {

constexpr const char* kLockPrefix = ".rq-lock-";

// The full path of the file a name leads to, so every spelling of one file
// (relative or not, in any case) meets the same lock.
std::string FullPath(const std::string& path) {
  std::wstring wide = WideName(path);
  DWORD n = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
  if (n == 0) return path;
  std::wstring full(n, L'\0');
  n = GetFullPathNameW(wide.c_str(), n, full.data(), nullptr);
  if (n == 0 || n >= full.size()) return path;
  full.resize(n);
  return Utf8Name(full);
}

// The byte the being-written mark locks: far past any data, since a
// Windows lock keeps other handles from the bytes it covers.
constexpr DWORD kMarkOffsetHigh = 0x7FFFFFFF;

bool LockMark(int fd, DWORD flags) {
  OVERLAPPED at{};
  at.OffsetHigh = kMarkOffsetHigh;
  return LockFileEx(HandleOf(fd), flags | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at) != 0;
}

}  // namespace

int LockForWriting(int fd) {
  return LockMark(fd, LOCKFILE_EXCLUSIVE_LOCK) ? 0 : ErrnoOfLastError();
}

// No second handle keeps the mark: a file with a handle open cannot be
// renamed on Windows. The writer's own handle holds it; stale temporary
// files are told by their writer's process id. Where the file system
// takes no locks the file goes unmarked, as on Linux; that process id
// still keeps the sweep off it.
UniqueFd MarkBeingWritten(int fd) {
  (void)LockForWriting(fd);
  return UniqueFd();
}

bool NoWriterHolds(int fd) { return LockMark(fd, 0); }

std::string LockFileName(const std::string& path) {
  const std::string target = FullPath(ResolveName(path));
  const std::string dir = DirName(target);
  return (dir.empty() ? "" : dir + "/") + kLockPrefix + ToUpper(BaseName(target));
}

namespace {

// Another program (an editor, a backup tool) may hold the data file itself
// open without sharing: it then can neither be read nor replaced, which is
// the same as another copy having it. A read-only file refuses write access
// and is still looked at here like any other.
FileLock::Result ProbeDataFile(const std::string& path) {
  HANDLE h = CreateFileW(WideName(ResolveName(path)).c_str(), GENERIC_READ | GENERIC_WRITE,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h != INVALID_HANDLE_VALUE) {
    CloseHandle(h);
    return FileLock::Result::Held;
  }
  switch (GetLastError()) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND: return FileLock::Result::NoFile;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION: return FileLock::Result::InUse;
    default: return FileLock::Result::Held;
  }
}

}  // namespace

// LockFileEx on the companion file: Windows drops the lock when its holder
// ends, however it ends, and a file server keeps it for every client of
// the share.
FileLock::Result FileLock::lock(const std::string& path) {
  fd_.reset();
  if (const Result data = ProbeDataFile(path); data != Result::Held) return data;
  return lockName(path);
}

// The system finds a name in any case itself: there is no folder to search.
FileLock::Result FileLock::lockNewName(const std::string& path) { return lockName(path); }

FileLock::Result FileLock::lockName(const std::string& path) {
  fd_.reset();
  const std::string lockPath = LockFileName(path);
  const std::wstring name = WideName(lockPath);
  // A lock file that cannot be made is no lock, as in a folder that takes no files.
  if (GetFileAttributesW(name.c_str()) == INVALID_FILE_ATTRIBUTES &&
      CheckFileOperation(FileOperation::Open, lockPath) != 0)
    return Result::NoLocks;
  HANDLE h = CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_ALWAYS, FILE_ATTRIBUTE_HIDDEN, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    // A lock file that is there but cannot be opened is someone's lock.
    const DWORD e = GetLastError();
    const bool there = GetFileAttributesW(name.c_str()) != INVALID_FILE_ATTRIBUTES;
    return there && (e == ERROR_SHARING_VIOLATION || e == ERROR_ACCESS_DENIED) ? Result::InUse
                                                                               : Result::NoLocks;
  }
  OVERLAPPED at{};
  if (!LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at)) {
    const DWORD e = GetLastError();
    CloseHandle(h);
    // A file system that refuses locks altogether protects nothing either way.
    return e == ERROR_LOCK_VIOLATION || e == ERROR_IO_PENDING ? Result::InUse : Result::NoLocks;
  }
  fd_.reset(DescriptorOf(h, false));
  return fd_.valid() ? Result::Held : Result::NoLocks;
}

}  // namespace rq

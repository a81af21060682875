/*
 * Creates, extends and removes files and folders on Windows; the calls that change something
 * return 0 or an error number. A new file is written to a temporary name, flushed and only then
 * renamed, while appended lines go on under a file lock and a failed append is cut back to the
 * last whole line. A non-zero answer from CheckFileOperation counts as the failure of the step it
 * is asked about.
 */
#include "platform/kept_files.h"

#include <windows.h>

#include <cerrno>
#include <random>

#include "platform/file_names.h"
#include "platform/file_operation_seam.h"
#include "platform/file_replace.h"
#include "platform/win32/wide_names.h"

namespace rq {

namespace {

std::string FolderOf(const std::string& path) {
  // An empty folder part becomes "." because WriteNewFile adds "/" and would otherwise name the
  // drive's root.
  std::string dir = DirName(path);
  return dir.empty() ? "." : dir;
}

// An open handle, closed when it goes.
struct Handle {
  HANDLE h;
  explicit Handle(HANDLE handle) : h(handle) {}
  ~Handle() {
    if (valid()) CloseHandle(h);
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  bool valid() const { return h != INVALID_HANDLE_VALUE; }
};

// One WriteFile call may take fewer bytes than asked, so the rest is offered again. Its count is
// 32 bits wide, hence the cap; taking nothing is a failure, or the loop could run for ever.
bool WriteWhole(HANDLE h, std::string_view bytes) {
  while (!bytes.empty()) {
    DWORD done = 0;
    const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size(), 1u << 30));
    if (!WriteFile(h, bytes.data(), chunk, &done, nullptr) || done == 0) return false;
    bytes.remove_prefix(done);
  }
  return true;
}

bool SeekTo(HANDLE h, int64_t at) {
  LARGE_INTEGER to{};
  to.QuadPart = at;
  return SetFilePointerEx(h, to, nullptr, FILE_BEGIN) != 0;
}

// The length of the file without a last line that has no line end.
int64_t WholeLinesLength(HANDLE h, int64_t size) {
  char buf[4096];
  int64_t end = size;
  while (end > 0) {
    // Searches backwards in blocks of up to 4096 bytes: a 10000-byte file is read from 5904, then
    // 1808, then 0. With "ab\ncd" the newline is at index 2, i is 3, and the result 3 leaves out
    // "cd".
    int64_t start = end > static_cast<int64_t>(sizeof buf) ? end - static_cast<int64_t>(sizeof buf) : 0;
    DWORD n = 0;
    if (!SeekTo(h, start) || !ReadFile(h, buf, static_cast<DWORD>(end - start), &n, nullptr) || n == 0)
      return size;  // unreadable: leave it as it is
    for (DWORD i = n; i > 0; --i)
      if (buf[i - 1] == '\n') return start + i;
    end = start;
  }
  // No newline anywhere: the whole file is one unfinished line, so AppendLines starts again with
  // the header.
  return 0;
}

}  // namespace

int WriteNewFile(const std::string& path, std::string_view bytes) {
  const std::string folder = FolderOf(path);
  // One generator per thread: the import writes from several.
  static thread_local std::mt19937_64 rng{std::random_device{}()};
  // In the target's own folder, so the rename stays on one volume; CREATE_NEW turns a clash of
  // names into an error instead of an overwrite.
  const std::string temporary = folder + "/" + kTempPrefix + std::to_string(GetCurrentProcessId()) +
                                "-" + std::to_string(rng() % 1000000000ULL);
  const std::wstring wideTemporary = WideName(temporary);
  if (int e = CheckFileOperation(FileOperation::Open, temporary)) return e;
  int error = 0;
  {
    Handle file(CreateFileW(wideTemporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                            FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid()) return ErrnoOfLastError();
    error = CheckFileOperation(FileOperation::Write, temporary);
    if (error == 0 && !WriteWhole(file.h, bytes)) error = ErrnoOfLastError();
    if (error == 0) error = CheckFileOperation(FileOperation::Flush, temporary);
    if (error == 0 && !FlushFileBuffers(file.h)) error = ErrnoOfLastError();
    // Asked even after an earlier failure, but the first error is kept. The handle closes at the
    // brace below; it was opened without sharing, so the rename would fail before that.
    if (int e = CheckFileOperation(FileOperation::Close, temporary); error == 0) error = e;
  }
  // Without the replace flag the rename never replaces a file already there.
  if (error == 0) error = CheckFileOperation(FileOperation::Rename, path);
  if (error == 0 &&
      !MoveFileExW(wideTemporary.c_str(), WideName(path).c_str(), MOVEFILE_WRITE_THROUGH))
    error = ErrnoOfLastError();
  // Left to the next sweep when the seam keeps it.
  if (CheckFileOperation(FileOperation::Unlink, temporary) == 0) DeleteFileW(wideTemporary.c_str());
  return error;
}

int AppendLines(const std::string& path, std::string_view header, std::string_view lines) {
  if (int e = CheckFileOperation(FileOperation::Open, path)) return e;
  Handle file(CreateFileW(WideName(path).c_str(), GENERIC_READ | GENERIC_WRITE,
                          FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                          FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid()) return ErrnoOfLastError();
  // Held while the lines go on; dropped when the handle closes.
  OVERLAPPED whole{};
  if (!LockFileEx(file.h, LOCKFILE_EXCLUSIVE_LOCK, 0, MAXDWORD, MAXDWORD, &whole))
    return ErrnoOfLastError();
  // Measured only once the lock is held: another appender may have lengthened the file during the
  // wait.
  LARGE_INTEGER length{};
  if (!GetFileSizeEx(file.h, &length)) return ErrnoOfLastError();
  const int64_t size = WholeLinesLength(file.h, length.QuadPart);
  std::string bytes;
  if (size == 0) bytes = header;
  bytes += lines;
  int error = CheckFileOperation(FileOperation::Write, path);
  // SetEndOfFile cuts at the current position, so the seek comes first. With length 5 and whole
  // lines up to 3, the file is cut to 3 and the new bytes start there.
  if (error == 0 && (!SeekTo(file.h, size) || (size != length.QuadPart && !SetEndOfFile(file.h)) ||
                     !WriteWhole(file.h, bytes)))
    error = ErrnoOfLastError();
  if (error == 0) error = CheckFileOperation(FileOperation::Flush, path);
  if (error == 0 && !FlushFileBuffers(file.h)) error = ErrnoOfLastError();
  if (error == 0) error = CheckFileOperation(FileOperation::Close, path);
  if (error != 0) {
    // Whatever part of the lines reached the file goes again.
    if (SeekTo(file.h, size) && SetEndOfFile(file.h)) FlushFileBuffers(file.h);
  }
  return error;
}

int MakeFolders(const std::string& path) {
  if (path.empty()) return 0;
  const DWORD a = GetFileAttributesW(WideName(path).c_str());
  if (a != INVALID_FILE_ATTRIBUTES) return (a & FILE_ATTRIBUTE_DIRECTORY) ? 0 : ENOTDIR;
  std::string parent = DirName(path);
  // Parents are made first. The recursion stops at a drive such as "C:" and at a path that is its
  // own parent.
  if (!parent.empty() && parent != path && parent.back() != ':')
    if (int e = MakeFolders(parent)) return e;
  if (int e = CheckFileOperation(FileOperation::Open, path)) return e;
  if (!CreateDirectoryW(WideName(path).c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)
    return ErrnoOfLastError();
  return 0;
}

int RemoveFolderAndFiles(const std::string& path) {
  WIN32_FIND_DATAW found{};
  HANDLE f = FindFirstFileW(WideName(path + "/*").c_str(), &found);
  if (f == INVALID_HANDLE_VALUE) return ErrnoOfLastError();
  std::vector<std::string> names;
  do {
    std::string name = Utf8Name(found.cFileName);
    if (name != "." && name != "..") names.push_back(name);
  } while (FindNextFileW(f, &found));
  // Closed before the removal: an open search keeps the folder in use.
  FindClose(f);
  int error = 0;
  // A name that cannot be deleted, such as a subfolder, does not stop the others; the first error
  // is returned.
  for (const std::string& n : names) {
    const std::string file = path + "/" + n;
    int e = CheckFileOperation(FileOperation::Unlink, file);
    if (e == 0 && !DeleteFileW(WideName(file).c_str())) e = ErrnoOfLastError();
    if (e != 0 && error == 0) error = e;
  }
  int e = CheckFileOperation(FileOperation::Unlink, path);
  if (e == 0 && !RemoveDirectoryW(WideName(path).c_str())) e = ErrnoOfLastError();
  if (e != 0 && error == 0) error = e;
  return error;
}

std::vector<std::string> SubfolderNames(const std::string& dir) {
  std::vector<std::string> names;
  WIN32_FIND_DATAW found{};
  HANDLE f = FindFirstFileW(WideName(dir + "/*").c_str(), &found);
  // A folder that cannot be listed looks the same as one without subfolders.
  if (f == INVALID_HANDLE_VALUE) return names;
  do {
    std::string name = Utf8Name(found.cFileName);
    if (name != "." && name != ".." && (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
      names.push_back(name);
  } while (FindNextFileW(f, &found));
  FindClose(f);
  return names;
}

}  // namespace rq

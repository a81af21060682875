#include "platform/files/kept_files.h"
#include "platform/files/kept_file_calls.h"

#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <memory>

#include "platform/files/file_names.h"
#include "platform/files/file_operation_seam.h"
#include "platform/files/replacing_save.h"
#include "platform/files/pending_kept_files.h"
#include "platform/files/win32/wide_names.h"

namespace rq {

namespace {

// An open handle, closed when it goes.
class Handle {
 public:
  Handle() = default;
  explicit Handle(HANDLE handle) : h_(handle) {}
  ~Handle() { reset(); }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  bool valid() const { return h_ != INVALID_HANDLE_VALUE; }
  HANDLE get() const { return h_; }
  void reset(HANDLE handle = INVALID_HANDLE_VALUE) {
    if (valid()) CloseHandle(h_);
    h_ = handle;
  }
  // 0 or the errno value of the close.
  int close() {
    const HANDLE h = h_;
    h_ = INVALID_HANDLE_VALUE;
    return h == INVALID_HANDLE_VALUE || CloseHandle(h) ? 0 : ErrnoOfLastError();
  }

 private:
  HANDLE h_ = INVALID_HANDLE_VALUE;
};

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

std::function<int64_t(char*, size_t, int64_t)> ReaderOf(HANDLE h) {
  return [h](char* buf, size_t n, int64_t at) -> int64_t {
    DWORD got = 0;
    if (!SeekTo(h, at) || !ReadFile(h, buf, static_cast<DWORD>(n), &got, nullptr)) return -1;
    return got;
  };
}

// Opens the log for an append and takes its lock. A name that is a link (a
// reparse point) is not followed, nor one with a second name (a hard
// link): on a shared folder either would let one user have another's copy
// append to any file the first can write. Only an ordinary file is
// appended to.
int OpenLog(const std::string& path, Handle& file, int64_t& size) {
  if (int e = CheckFileOperation(FileOperation::Open, path)) return e;
  file.reset(CreateFileW(WideName(path).c_str(), GENERIC_READ | GENERIC_WRITE,
                         FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
  if (!file.valid()) return ErrnoOfLastError();
  BY_HANDLE_FILE_INFORMATION info{};
  if (!GetFileInformationByHandle(file.get(), &info)) return ErrnoOfLastError();
  if (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) return ELOOP;
  if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return EISDIR;
  if (GetFileType(file.get()) != FILE_TYPE_DISK) return EINVAL;
  if (info.nNumberOfLinks > 1) return EMLINK;
  // Held while the lines go on; dropped when the handle closes.
  OVERLAPPED whole{};
  if (!LockFileEx(file.get(), LOCKFILE_EXCLUSIVE_LOCK, 0, MAXDWORD, MAXDWORD, &whole))
    return ErrnoOfLastError();
  LARGE_INTEGER length{};
  if (!GetFileSizeEx(file.get(), &length)) return ErrnoOfLastError();
  size = length.QuadPart;
  return 0;
}

// Opened for writing and nobody else's while it is written.
HANDLE CreateTemporary(const std::string& temporary) {
  return CreateFileW(WideName(temporary).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                     FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Without the replace flag the move never replaces a file already there,
// and the write-through has the name on disk when it returns.
int MoveToNewName(const std::string& from, const std::string& to) {
  return MoveFileExW(WideName(from).c_str(), WideName(to).c_str(), MOVEFILE_WRITE_THROUGH)
             ? 0
             : ErrnoOfLastError();
}

// A copy that the flushing pool writes, flushes and moves in under its
// name before the file copied is replaced.
class SystemNewFile final : public PendingNewFile {
 public:
  using PendingNewFile::PendingNewFile;
  ~SystemNewFile() override {
    file_.reset();
    if (!temporary_.empty() && CheckFileOperation(FileOperation::Unlink, temporary_) == 0)
      DeleteFileW(WideName(temporary_).c_str());
  }
  int write() override {
    const std::string temporary = TemporaryNameIn(folder_);
    if (int e = CheckFileOperation(FileOperation::Open, temporary)) return e;
    file_.reset(CreateTemporary(temporary));
    if (!file_.valid()) return ErrnoOfLastError();
    temporary_ = temporary;
    if (int e = CheckFileOperation(FileOperation::Write, temporary_)) return e;
    if (!WriteWhole(file_.get(), bytes_)) return ErrnoOfLastError();
    bytes_.clear();
    return 0;
  }
  int flush() override {
    if (int e = CheckFileOperation(FileOperation::Flush, temporary_)) return e;
    if (!FlushFileBuffers(file_.get())) return ErrnoOfLastError();
    if (int e = CheckFileOperation(FileOperation::Close, temporary_)) return e;
    return file_.close();
  }
  int place() override {
    if (int e = CheckFileOperation(FileOperation::Rename, path_)) return e;
    // The first writer wins; the one who comes second has its copy.
    int error = MoveToNewName(temporary_, path_);
    if (error == EEXIST) error = 0;
    // Gone when it was moved; left to the next sweep when the seam keeps it.
    if (CheckFileOperation(FileOperation::Unlink, temporary_) == 0)
      DeleteFileW(WideName(temporary_).c_str());
    temporary_.clear();
    return error;
  }

 private:
  std::string temporary_;
  Handle file_;
};

// The log's lines, appended and flushed on the pool's threads. A log just
// made is named on disk once its first flush returns (the file system logs
// the name with the file), before any file it records is replaced.
class SystemLines final : public PendingLines {
 public:
  using PendingLines::PendingLines;
  int write() override {
    int64_t size = 0;
    if (int e = OpenLog(path_, file_, size)) return failed(e);
    created_ = size == 0;
    std::string bytes;
    if (int e = bytesAfter(size, ReaderOf(file_.get()), bytes)) return failed(e);
    size_ = size;
    if (int e = CheckFileOperation(FileOperation::Write, path_)) return failed(e);
    if (!SeekTo(file_.get(), size_) || !WriteWhole(file_.get(), bytes)) return failed(ErrnoOfLastError());
    return 0;
  }
  int flush() override {
    int error = CheckFileOperation(FileOperation::Flush, path_);
    if (error == 0 && !FlushFileBuffers(file_.get())) error = ErrnoOfLastError();
    if (error != 0) return failed(error);
    return file_.close();
  }

 private:
  // Whatever part of the lines reached the file goes again; what was
  // there before stays.
  int failed(int error) {
    if (size_ >= 0 && file_.valid() && SeekTo(file_.get(), size_) && SetEndOfFile(file_.get()))
      FlushFileBuffers(file_.get());
    file_.reset();
    return error;
  }
  Handle file_;
  int64_t size_ = -1;  // the length before the lines, once known
};

}  // namespace

std::unique_ptr<PendingFile> PendingNewFileOf(const std::string& path, std::string_view bytes) {
  return std::make_unique<SystemNewFile>(path, bytes);
}

std::unique_ptr<PendingFile> PendingLinesOf(const std::string& path, std::string_view header,
                                            std::string_view lines, std::string_view tornMark) {
  return std::make_unique<SystemLines>(path, header, lines, tornMark);
}

int WriteNewFileNow(const std::string& path, std::string_view bytes) {
  const std::string temporary = TemporaryNameIn(FolderOf(path));
  if (int e = CheckFileOperation(FileOperation::Open, temporary)) return e;
  int error = 0;
  {
    Handle file(CreateTemporary(temporary));
    if (!file.valid()) return ErrnoOfLastError();
    error = CheckFileOperation(FileOperation::Write, temporary);
    if (error == 0 && !WriteWhole(file.get(), bytes)) error = ErrnoOfLastError();
    if (error == 0) error = CheckFileOperation(FileOperation::Flush, temporary);
    if (error == 0 && !FlushFileBuffers(file.get())) error = ErrnoOfLastError();
    if (int e = CheckFileOperation(FileOperation::Close, temporary); error == 0) error = e;
  }
  if (error == 0) error = CheckFileOperation(FileOperation::Rename, path);
  if (error == 0) error = MoveToNewName(temporary, path);
  // Left to the next sweep when the seam keeps it.
  if (CheckFileOperation(FileOperation::Unlink, temporary) == 0) DeleteFileW(WideName(temporary).c_str());
  return error;
}

int AppendLinesNow(const std::string& path, std::string_view header, std::string_view lines,
                   std::string_view tornMark) {
  Handle file;
  int64_t size = 0;
  if (int e = OpenLog(path, file, size)) return e;
  AppendStart start = StartOfAppend(size, header, tornMark, ReaderOf(file.get()));
  if (start.error != 0) return start.error;
  std::string bytes = std::move(start.bytes);
  bytes += lines;
  int error = CheckFileOperation(FileOperation::Write, path);
  if (error == 0 && (!SeekTo(file.get(), size) || !WriteWhole(file.get(), bytes))) error = ErrnoOfLastError();
  if (error == 0) error = CheckFileOperation(FileOperation::Flush, path);
  if (error == 0 && !FlushFileBuffers(file.get())) error = ErrnoOfLastError();
  if (error == 0) error = CheckFileOperation(FileOperation::Close, path);
  if (error != 0) {
    // Whatever part of the lines reached the file goes again; what was
    // there before stays.
    if (SeekTo(file.get(), size) && SetEndOfFile(file.get())) FlushFileBuffers(file.get());
  }
  return error;
}

int MakeFolders(const std::string& path) {
  if (path.empty()) return 0;
  const DWORD a = GetFileAttributesW(WideName(path).c_str());
  if (a != INVALID_FILE_ATTRIBUTES) return (a & FILE_ATTRIBUTE_DIRECTORY) ? 0 : ENOTDIR;
  std::string parent = DirName(path);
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
  FindClose(f);
  int error = 0;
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

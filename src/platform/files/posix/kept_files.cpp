#include "platform/files/kept_files.h"
#include "platform/files/kept_file_calls.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <functional>

#include "platform/files/file_lock.h"
#include "platform/files/file_names.h"
#include "platform/files/file_operation_seam.h"
#include "platform/files/replacing_save.h"
#include "platform/files/pending_kept_files.h"
#include "platform/files/unique_fd.h"
#include "platform/files/write_all.h"

namespace rq {

namespace {

void FlushFolder(const std::string& folder) {
  if (CheckFileOperation(FileOperation::Flush, folder) != 0) return;
  UniqueFd dfd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dfd.valid()) ::fsync(dfd.get());
}

int OpenLog(const std::string& path, UniqueFd& fd, off_t& size);
std::function<int64_t(char*, size_t, int64_t)> ReaderOf(int fd);

void StartWriteBack(int fd, off_t from) {
#ifdef __linux__
  // Only a hint to begin writing back; the flush still waits for all.
  ::sync_file_range(fd, from, 0, SYNC_FILE_RANGE_WRITE);
#else
  (void)fd;
  (void)from;
#endif
}

// A copy that the flushing pool writes, flushes and links in under its
// name, whose folder it then flushes before the file copied is replaced.
class SystemNewFile final : public PendingNewFile {
 public:
  using PendingNewFile::PendingNewFile;
  ~SystemNewFile() override {
    fd_.reset();
    if (!temporary_.empty() && CheckFileOperation(FileOperation::Unlink, temporary_) == 0)
      ::unlink(temporary_.c_str());
  }
  int write() override {
    const std::string temporary = TemporaryNameIn(folder_);
    if (int e = CheckFileOperation(FileOperation::Open, temporary)) return e;
    fd_.reset(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
    if (!fd_.valid()) return errno;
    temporary_ = temporary;
    // Marked, so another copy's sweep of stale temporaries leaves it be.
    mark_ = MarkBeingWritten(fd_.get());
    if (int e = CheckFileOperation(FileOperation::Write, temporary_)) return e;
    if (!WriteAll(fd_.get(), bytes_)) return errno ? errno : EIO;
    bytes_.clear();
    StartWriteBack(fd_.get(), 0);
    return 0;
  }
  int flush() override {
    if (int e = CheckFileOperation(FileOperation::Flush, temporary_)) return e;
    if (::fsync(fd_.get()) != 0) return errno ? errno : EIO;
    if (int e = CheckFileOperation(FileOperation::Close, temporary_)) return e;
    return fd_.close();
  }
  int place() override {
    if (int e = CheckFileOperation(FileOperation::Rename, path_)) return e;
    // A link, unlike a rename, never replaces a file already there.
    int error = ::link(temporary_.c_str(), path_.c_str()) == 0 || errno == EEXIST ? 0 : errno;
    if (CheckFileOperation(FileOperation::Unlink, temporary_) == 0) ::unlink(temporary_.c_str());
    temporary_.clear();
    mark_.reset();
    return error;
  }

 private:
  std::string temporary_;
  UniqueFd fd_, mark_;
};

// The log's lines, appended and flushed on the pool's threads.
class SystemLines final : public PendingLines {
 public:
  using PendingLines::PendingLines;
  int write() override {
    off_t size = 0;
    if (int e = OpenLog(path_, fd_, size)) return failed(e);
    created_ = size == 0;
    std::string bytes;
    if (int e = bytesAfter(size, ReaderOf(fd_.get()), bytes)) return failed(e);
    size_ = size;
    if (int e = CheckFileOperation(FileOperation::Write, path_)) return failed(e);
    if (::lseek(fd_.get(), size_, SEEK_SET) < 0) return failed(errno);
    if (!WriteAll(fd_.get(), bytes)) return failed(errno ? errno : EIO);
    StartWriteBack(fd_.get(), size_);
    return 0;
  }
  int flush() override {
    int error = CheckFileOperation(FileOperation::Flush, path_);
    if (error == 0 && ::fsync(fd_.get()) != 0) error = errno ? errno : EIO;
    if (error != 0) return failed(error);
    return fd_.close();
  }

 private:
  // Whatever part of the lines reached the file goes again; what was
  // there before stays.
  int failed(int error) {
    if (size_ >= 0 && fd_.valid() && ::ftruncate(fd_.get(), size_) == 0) ::fsync(fd_.get());
    fd_.reset();
    return error;
  }
  UniqueFd fd_;
  off_t size_ = -1;  // the length before the lines, once known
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
  const std::string folder = FolderOf(path);
  const std::string temporary = TemporaryNameIn(folder);
  if (int e = CheckFileOperation(FileOperation::Open, temporary)) return e;
  UniqueFd fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
  if (!fd.valid()) return errno;
  // Marked, so another copy's sweep of stale temporaries leaves it be.
  UniqueFd mark = MarkBeingWritten(fd.get());
  int error = CheckFileOperation(FileOperation::Write, temporary);
  if (error == 0 && !WriteAll(fd.get(), bytes)) error = errno ? errno : EIO;
  if (error == 0) error = CheckFileOperation(FileOperation::Flush, temporary);
  if (error == 0 && ::fsync(fd.get()) != 0) error = errno ? errno : EIO;
  if (int e = CheckFileOperation(FileOperation::Close, temporary); error == 0) error = e;
  if (int closed = fd.close(); error == 0) error = closed;
  // A link, unlike a rename, never replaces a file already there.
  if (error == 0) error = CheckFileOperation(FileOperation::Rename, path);
  if (error == 0 && ::link(temporary.c_str(), path.c_str()) != 0) error = errno;
  // Left to the next sweep when the seam keeps it.
  if (CheckFileOperation(FileOperation::Unlink, temporary) == 0) ::unlink(temporary.c_str());
  mark.reset();
  if (error == 0) FlushFolder(folder);
  return error;
}

namespace {

std::function<int64_t(char*, size_t, int64_t)> ReaderOf(int fd) {
  return [fd](char* buf, size_t n, int64_t at) {
    return static_cast<int64_t>(::pread(fd, buf, n, static_cast<off_t>(at)));
  };
}

// Opens the log for an append and takes its lock. A name that is a link is
// not followed (on a shared folder it would let one user have another's
// copy append to any file the first can write), nor one with a second name
// (a hard link, the same), and only an ordinary file is appended to: the
// open never waits on a FIFO, and a folder or a device is refused.
int OpenLog(const std::string& path, UniqueFd& fd, off_t& size) {
  if (int e = CheckFileOperation(FileOperation::Open, path)) return e;
  fd.reset(::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644));
  if (!fd.valid()) return errno == EMLINK ? ELOOP : errno;  // EMLINK: a link, on some systems
  struct stat st{};
  if (::fstat(fd.get(), &st) != 0) return errno;
  if (S_ISDIR(st.st_mode)) return EISDIR;
  if (!S_ISREG(st.st_mode)) return EINVAL;
  if (st.st_nlink > 1) return EMLINK;
  // Held while the lines go on; dropped when the descriptor closes.
  if (::flock(fd.get(), LOCK_EX) != 0) return errno;
  // The size under the lock: another copy may have appended meanwhile.
  if (::fstat(fd.get(), &st) != 0) return errno;
  size = st.st_size;
  return 0;
}

}  // namespace

int AppendLinesNow(const std::string& path, std::string_view header, std::string_view lines,
                   std::string_view tornMark) {
  UniqueFd fd;
  off_t size = 0;
  if (int e = OpenLog(path, fd, size)) return e;
  const bool created = size == 0;
  AppendStart start = StartOfAppend(size, header, tornMark, ReaderOf(fd.get()));
  if (start.error != 0) return start.error;
  std::string bytes = std::move(start.bytes);
  bytes += lines;
  int error = CheckFileOperation(FileOperation::Write, path);
  if (error == 0 && ::lseek(fd.get(), size, SEEK_SET) < 0) error = errno;
  if (error == 0 && !WriteAll(fd.get(), bytes)) error = errno ? errno : EIO;
  if (error == 0) error = CheckFileOperation(FileOperation::Flush, path);
  if (error == 0 && ::fsync(fd.get()) != 0) error = errno ? errno : EIO;
  if (error == 0) error = CheckFileOperation(FileOperation::Close, path);
  if (error != 0) {
    // Whatever part of the lines reached the file goes again; what was
    // there before stays.
    if (::ftruncate(fd.get(), size) == 0) ::fsync(fd.get());
    return error;
  }
  if (int closed = fd.close(); closed != 0) return closed;
  if (created) FlushFolder(FolderOf(path));
  return 0;
}

int MakeFolders(const std::string& path) {
  if (path.empty()) return 0;
  struct stat st{};
  if (::stat(path.c_str(), &st) == 0) return S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
  std::string parent = DirName(path);
  if (!parent.empty() && parent != path)
    if (int e = MakeFolders(parent)) return e;
  if (int e = CheckFileOperation(FileOperation::Open, path)) return e;
  if (::mkdir(path.c_str(), 0755) != 0 && errno != EEXIST) return errno;
  FlushFolder(FolderOf(path));
  return 0;
}

int RemoveFolderAndFiles(const std::string& path) {
  DIR* d = ::opendir(path.c_str());
  if (!d) return errno;
  std::vector<std::string> names;
  while (dirent* e = ::readdir(d)) {
    std::string name = e->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  ::closedir(d);
  int error = 0;
  for (const std::string& n : names) {
    const std::string file = path + "/" + n;
    int e = CheckFileOperation(FileOperation::Unlink, file);
    if (e == 0 && ::unlink(file.c_str()) != 0) e = errno;
    if (e != 0 && error == 0) error = e;
  }
  int e = CheckFileOperation(FileOperation::Unlink, path);
  if (e == 0 && ::rmdir(path.c_str()) != 0) e = errno;
  if (e != 0 && error == 0) error = e;
  return error;
}

std::vector<std::string> SubfolderNames(const std::string& dir) {
  std::vector<std::string> names;
  DIR* d = ::opendir(dir.c_str());
  if (!d) return names;
  while (dirent* e = ::readdir(d)) {
    std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    struct stat st{};
    if (::stat((dir + "/" + name).c_str(), &st) == 0 && S_ISDIR(st.st_mode)) names.push_back(name);
  }
  ::closedir(d);
  return names;
}

}  // namespace rq

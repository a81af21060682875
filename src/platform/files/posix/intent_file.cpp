#include "platform/files/intent_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files/file_lock.h"
#include "platform/files/file_names.h"
#include "platform/files/file_operation_seam.h"
#include "platform/files/write_all.h"

namespace rq {

namespace {

void FlushFolderOf(const std::string& path) {
  const std::string dir = DirName(path);
  UniqueFd d(::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (d.valid()) ::fsync(d.get());
}

}  // namespace

int IntentFile::write(const std::string& path, const std::string& bytes) {
  if (int e = CheckFileOperation(FileOperation::Open, path)) return e;
  UniqueFd fd(::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
  if (!fd.valid()) return errno;
  path_ = path;
  held_ = std::move(fd);
  // Held before a byte is in it, so no reader takes a half-written note.
  int e = LockForWriting(held_.get());
  if (e == 0) e = CheckFileOperation(FileOperation::Write, path);
  if (e == 0 && !WriteAll(held_.get(), bytes)) e = errno ? errno : EIO;
  if (e == 0) e = CheckFileOperation(FileOperation::Flush, path);
  if (e == 0 && ::fsync(held_.get()) != 0) e = errno;
  if (e != 0) {
    remove();
    return e;
  }
  FlushFolderOf(path);
  return 0;
}

void IntentFile::remove() {
  if (path_.empty()) return;
  if (CheckFileOperation(FileOperation::Unlink, path_) == 0) {
    ::unlink(path_.c_str());
    FlushFolderOf(path_);
  }
  path_.clear();
  held_.reset();
}

bool TakeLeftIntentFile(const std::string& path, std::string& bytes, UniqueFd& taken) {
  UniqueFd fd(::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  struct stat st{};
  if (!fd.valid() || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > 65536)
    return false;
  if (LockForWriting(fd.get()) != 0) return false;
  bytes.assign(static_cast<size_t>(st.st_size), '\0');
  if (::pread(fd.get(), bytes.data(), bytes.size(), 0) != st.st_size) return false;
  taken = std::move(fd);
  return true;
}

void RemoveIntentFile(const std::string& path) {
  if (CheckFileOperation(FileOperation::Unlink, path) != 0) return;
  ::unlink(path.c_str());
  FlushFolderOf(path);
}

}  // namespace rq

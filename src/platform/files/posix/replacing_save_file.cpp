#include "platform/files/replacing_save_file.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>

#include "platform/console/console.h"
#include "platform/files/file_lock.h"
#include "platform/files/file_names.h"
#include "platform/files/file_operation_seam.h"
#include "platform/files/replacing_save.h"
#include "platform/files/write_all.h"

namespace rq {

ReplacingFile::ReplacingFile(std::string path) : path_(std::move(path)) {
  std::string dir = DirName(path_);
  folder_ = dir.empty() ? "." : dir;
  // One generator per thread: the mass update and the import write from several.
  static thread_local std::mt19937_64 rng{std::random_device{}()};
  // The process id in the name tells whose file it is.
  temporary_ = folder_ + "/" + kTempPrefix + std::to_string(::getpid()) + "-" +
               std::to_string(rng() % 1000000000ULL);
  if (int e = CheckFileOperation(FileOperation::Open, temporary_)) {
    error_ = e;
    temporary_.clear();
    return;
  }
  fd_.reset(::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
  if (!fd_.valid()) {
    error_ = errno;
    temporary_.clear();
    return;
  }
  // Without the mark the file is only at risk from another copy's
  // cleanup, which then fails the save instead of losing it.
  mark_ = MarkBeingWritten(fd_.get());
  // A replaced file keeps its permission bits.
  struct stat old{};
  if (::stat(path_.c_str(), &old) == 0) ::fchmod(fd_.get(), old.st_mode & 07777);
}

ReplacingFile::~ReplacingFile() { discard(); }

void ReplacingFile::discard() {
  fd_.reset();
  if (!temporary_.empty() && CheckFileOperation(FileOperation::Unlink, temporary_) == 0)
    ::unlink(temporary_.c_str());
  temporary_.clear();
  mark_.reset();
}

bool ReplacingFile::write(std::string_view bytes) {
  if (error_ != 0) return false;
  if (int e = CheckFileOperation(FileOperation::Write, temporary_)) {
    error_ = e;
    discard();
    return false;
  }
  if (!WriteAll(fd_.get(), bytes)) {
    error_ = errno ? errno : EIO;
    discard();
    return false;
  }
  return true;
}

int ReplacingFile::commit(const FileStamp* unchanged) {
  if (error_ != 0) return error_;
  // A flush to disk can take seconds; the "Please Wait" box is seen first.
  FlushScreen();
  if (int e = flushToDisk(); e != 0) return e;
  if (int e = putInPlace(unchanged); e != 0) return e;
  // The rename is done; a failed flush of the folder cannot undo it.
  if (CheckFileOperation(FileOperation::Flush, folder_) != 0) return 0;
  UniqueFd dfd(::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dfd.valid()) ::fsync(dfd.get());
  return 0;
}

int ReplacingFile::startFlush() {
  if (error_ != 0) return error_;
#ifdef __linux__
  // Only a hint to begin writing back; flushToDisk still waits for all.
  ::sync_file_range(fd_.get(), 0, 0, SYNC_FILE_RANGE_WRITE);
#endif
  return 0;
}

int ReplacingFile::commitLeavingFolder(const FileStamp* unchanged) {
  if (int e = flushToDisk(); e != 0) return e;
  return putInPlace(unchanged);
}

int ReplacingFile::flushToDisk() {
  if (error_ != 0) return error_;
  error_ = CheckFileOperation(FileOperation::Flush, temporary_);
  if (error_ == 0 && ::fsync(fd_.get()) != 0) error_ = errno ? errno : EIO;
  // Some file systems report a failed write only at the close.
  if (int e = CheckFileOperation(FileOperation::Close, temporary_); error_ == 0) error_ = e;
  if (int closed = fd_.close(); error_ == 0) error_ = closed;
  if (error_ != 0) discard();
  return error_;
}

int ReplacingFile::placeOver() {
  return ::rename(temporary_.c_str(), path_.c_str()) == 0 ? 0 : errno;
}

// A file that must still be missing is put in place only if it is, in the
// one step, so a file another run made meanwhile is never written over.
int ReplacingFile::placeNew() {
  if (::renameat2(AT_FDCWD, temporary_.c_str(), AT_FDCWD, path_.c_str(), RENAME_NOREPLACE) == 0)
    return 0;
  if (errno == EEXIST) return kChangedOnDisk;
  // File systems without the flag: the test just before is all there is.
  if (errno == EINVAL || errno == ENOSYS) return placeOver();
  return errno;
}

int ReplacingFile::putInPlace(const FileStamp* unchanged) {
  if (error_ != 0) return error_;
  // Checked as late as can be, under the caller's lock, so that two saves
  // of one file version cannot both pass.
  if (unchanged && StampOfPath(path_) != *unchanged) error_ = kChangedOnDisk;
  if (error_ == 0) error_ = CheckFileOperation(FileOperation::Rename, path_);
  if (error_ == 0) error_ = unchanged && !unchanged->exists ? placeNew() : placeOver();
  if (error_ != 0) {
    discard();
    return error_;
  }
  temporary_.clear();
  mark_.reset();
  return 0;
}

}  // namespace rq

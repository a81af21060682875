#include "platform/files/replacing_save_file.h"

#include <windows.h>

#include <cerrno>
#include <random>

#include "platform/console/console.h"
#include "platform/files/file_names.h"
#include "platform/files/file_operation_seam.h"
#include "platform/files/replacing_save.h"
#include "platform/files/file_stamp.h"
#include "platform/files/win32/file_handle.h"
#include "platform/files/win32/file_move.h"
#include "platform/files/win32/wide_names.h"
#include "platform/files/write_all.h"

namespace rq {

ReplacingFile::ReplacingFile(std::string path) : path_(std::move(path)) {
  std::string dir = DirName(path_);
  folder_ = dir.empty() ? "." : dir;
  // One generator per thread: the mass update and the import write from several.
  static thread_local std::mt19937_64 rng{std::random_device{}()};
  // The process id in the name tells whose file it is.
  temporary_ = folder_ + "/" + kTempPrefix + std::to_string(GetCurrentProcessId()) + "-" +
               std::to_string(rng() % 1000000000ULL);
  if (int e = CheckFileOperation(FileOperation::Open, temporary_)) {
    error_ = e;
    temporary_.clear();
    return;
  }
  // Nobody else opens it while it is written.
  HANDLE h = CreateFileW(WideName(temporary_).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    error_ = ErrnoOfLastError();
    temporary_.clear();
    return;
  }
  fd_.reset(DescriptorOf(h, false));
  if (!fd_.valid()) {
    error_ = errno;
    DeleteFileW(WideName(temporary_).c_str());
    temporary_.clear();
  }
}

ReplacingFile::~ReplacingFile() { discard(); }

void ReplacingFile::discard() {
  fd_.reset();
  if (!temporary_.empty() && CheckFileOperation(FileOperation::Unlink, temporary_) == 0)
    DeleteFileW(WideName(temporary_).c_str());
  temporary_.clear();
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
  return putInPlace(unchanged);
}

// Windows has no hint to begin writing back; the flush does it all.
int ReplacingFile::startFlush() { return error_; }

int ReplacingFile::commitLeavingFolder(const FileStamp* unchanged) {
  if (int e = flushToDisk(); e != 0) return e;
  return putInPlace(unchanged);
}

int ReplacingFile::flushToDisk() {
  if (error_ != 0) return error_;
  error_ = CheckFileOperation(FileOperation::Flush, temporary_);
  if (error_ == 0 && !FlushFileBuffers(HandleOf(fd_.get()))) error_ = ErrnoOfLastError();
  if (int e = CheckFileOperation(FileOperation::Close, temporary_); error_ == 0) error_ = e;
  if (int closed = fd_.close(); error_ == 0) error_ = closed;
  if (error_ != 0) discard();
  return error_;
}

// Windows writes the rename through; there is no folder to flush after.
int ReplacingFile::putInPlace(const FileStamp* unchanged) {
  if (error_ != 0) return error_;
  if (unchanged && StampOfPath(path_) != *unchanged) error_ = kChangedOnDisk;
  if (error_ == 0) error_ = CheckFileOperation(FileOperation::Rename, path_);
  // The rename reaches the disk before it returns, so a power cut leaves
  // the old bytes or the new ones. A file another program keeps open
  // refuses it, and keeps its old bytes. One that must still be missing is
  // moved without replacing, so a file another run made meanwhile is never
  // written over.
  const bool mustBeNew = unchanged && !unchanged->exists;
  if (error_ == 0 && mustBeNew) {
    if (!MoveFileExW(WideName(temporary_).c_str(), WideName(path_).c_str(), MOVEFILE_WRITE_THROUGH)) {
      error_ = ErrnoOfLastError();
      if (error_ == EEXIST) error_ = kChangedOnDisk;
    }
  } else if (error_ == 0) {
    error_ = MoveFileOver(WideName(temporary_), WideName(path_));
  }
  if (error_ != 0) {
    discard();
    return error_;
  }
  temporary_.clear();
  return 0;
}

}  // namespace rq

// The replacing save's sequence, the same on every system: the temporary
// file beside the target, the seam before each step, the flush, the check
// that the target is unchanged, the rename and the folder's flush. The
// system calls it needs are in save_calls.h and file_system.h.
#include "platform/files/replacing_save_file.h"

#include <cerrno>

#include "platform/console/console.h"
#include "platform/files/file_names.h"
#include "platform/files/file_operation_seam.h"
#include "platform/files/file_stamp.h"
#include "platform/files/file_system.h"
#include "platform/files/folder_flush.h"
#include "platform/files/folder_handle.h"
#include "platform/files/replacing_save.h"
#include "platform/files/save_calls.h"
#include "platform/files/write_all.h"

namespace rq {

ReplacingFile::ReplacingFile(std::string path) : path_(std::move(path)) {
  std::string dir = DirName(path_);
  folder_ = dir.empty() ? "." : dir;
  temporary_ = TemporaryNameIn(folder_);
  if (int e = CheckFileOperation(FileOperation::Open, temporary_)) {
    error_ = e;
    temporary_.clear();
    return;
  }
  if (int e = CreateTemporaryFor(temporary_, path_, fd_, mark_)) {
    error_ = e;
    temporary_.clear();
  }
}

ReplacingFile::~ReplacingFile() { discard(); }

void ReplacingFile::discard() {
  fd_.reset();
  // Left to the next sweep when it cannot go.
  if (!temporary_.empty()) (void)RemoveFile(temporary_);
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
  if (CheckFileOperation(FileOperation::Flush, folder_) == 0) (void)FlushFolderEntries(folder_);
  return 0;
}

int ReplacingFile::startFlush() {
  if (error_ != 0) return error_;
  StartWriteBack(fd_.get());
  return 0;
}

int ReplacingFile::commitLeavingFolder(const FileStamp* unchanged) {
  if (int e = flushToDisk(); e != 0) return e;
  return putInPlace(unchanged);
}

int ReplacingFile::flushToDisk() {
  if (error_ != 0) return error_;
  error_ = CheckFileOperation(FileOperation::Flush, temporary_);
  if (error_ == 0) error_ = FlushToDisk(fd_.get());
  // Some file systems report a failed write only at the close.
  if (int e = CheckFileOperation(FileOperation::Close, temporary_); error_ == 0) error_ = e;
  if (int closed = fd_.close(); error_ == 0) error_ = closed;
  if (error_ != 0) discard();
  return error_;
}

int ReplacingFile::putInPlace(const FileStamp* unchanged) {
  if (error_ != 0) return error_;
  // Checked as late as can be, under the caller's lock, so that two saves
  // of one file version cannot both pass.
  if (unchanged && StampOfPath(path_) != *unchanged) error_ = kChangedOnDisk;
  // A file that must still be missing is put in place only if it is, in
  // the one step, so a file another run made meanwhile is never written
  // over. Either rename reaches the disk whole or not at all.
  if (error_ == 0 && unchanged && !unchanged->exists) {
    error_ = RenameNoReplace(temporary_, path_);
    if (error_ == EEXIST) error_ = kChangedOnDisk;
  } else if (error_ == 0) {
    error_ = RenameOver(temporary_, path_);
  }
  if (error_ != 0) {
    discard();
    return error_;
  }
  temporary_.clear();
  mark_.reset();
  return 0;
}

}  // namespace rq

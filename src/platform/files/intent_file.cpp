// The intent file's steps, the same on every system; the system calls are
// each system's (intent_file_calls.h).
#include "platform/files/intent_file.h"

#include <cerrno>
#include <chrono>
#include <thread>

#include "platform/files/file_lock.h"
#include "platform/files/file_operation_seam.h"
#include "platform/files/file_system.h"
#include "platform/files/folder_flush.h"
#include "platform/files/folder_handle.h"
#include "platform/files/intent_file_calls.h"
#include "platform/files/kept_file_calls.h"
#include "platform/files/pending_kept_files.h"
#include "platform/files/write_all.h"

namespace rq {

namespace {

// How long a maker waits, at most, for a run that took its note in the
// making to let its name go.
constexpr int kTakenWaitMs = 2000;

// The note made and held before a byte is in it, so no reader takes a
// half-written note. A run looking for notes a stopped run left may open
// and lock it in the instant between its making and its lock; that run
// finds it empty and removes it, and the note is made again once its name
// is free. EEXIST only for a note there before.
int MakeHeldNote(const std::string& path, UniqueFd& fd) {
  for (int waited = 0;; ++waited) {
    if (int e = CreateIntentFile(path, fd)) {
      if (e != EEXIST || waited == 0 || waited >= kTakenWaitMs) return e;
    } else {
      if (LockForWriting(fd.get()) == 0) return 0;
      fd.reset();
      if (waited >= kTakenWaitMs) return EAGAIN;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

}  // namespace

int IntentFile::write(const std::string& path, const std::string& bytes) {
  if (int e = CheckFileOperation(FileOperation::Open, path)) return e;
  UniqueFd fd;
  if (int e = MakeHeldNote(path, fd)) return e;
  path_ = path;
  held_ = std::move(fd);
  int e = CheckFileOperation(FileOperation::Write, path);
  if (e == 0 && !WriteAll(held_.get(), bytes)) e = errno ? errno : EIO;
  if (e == 0) e = CheckFileOperation(FileOperation::Flush, path);
  if (e == 0) e = FlushToDisk(held_.get());
  if (e != 0) {
    remove();
    return e;
  }
  (void)FlushFolderEntries(FolderOf(path));
  return 0;
}

void IntentFile::remove() {
  if (path_.empty()) return;
  if (RemoveHeldIntentFile(path_, held_) == 0) (void)FlushFolderEntries(FolderOf(path_));
  path_.clear();
  held_.reset();
}

void IntentFile::dismiss() {
  if (path_.empty()) return;
  (void)RemoveHeldIntentFile(path_, held_);
  path_.clear();
  held_.reset();
}

bool TakeLeftIntentFile(const std::string& path, std::string& bytes, UniqueFd& taken) {
  UniqueFd fd;
  uint64_t size = 0;
  if (!OpenLeftIntentFile(path, fd, size) || size > 65536) return false;
  if (LockForWriting(fd.get()) != 0) return false;
  // Taken only while its name is still its own, at its size now: the note
  // opened may have been removed since, and another made under the name.
  if (!NamesOpenNote(path, fd.get(), size) || size > 65536) return false;
  bytes.assign(static_cast<size_t>(size), '\0');
  if (ReadAt(fd.get(), bytes.data(), bytes.size(), 0) != static_cast<int64_t>(size)) return false;
  taken = std::move(fd);
  return true;
}

void RemoveIntentFile(const std::string& path) {
  if (RemoveFile(path) == 0) (void)FlushFolderEntries(FolderOf(path));
}

}  // namespace rq

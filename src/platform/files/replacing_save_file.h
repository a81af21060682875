// A file written piece by piece and put in place only when it is complete:
// the bytes go to a temporary file beside the target, which commit()
// flushes to disk and renames over the target, then flushes the folder. A
// file dropped without a commit, or whose writing failed, is removed and
// the target keeps its old bytes. Every data file write ends up here. The
// temporary file carries its writer's lock until it is renamed or removed,
// so another copy's cleanup never takes it for one left by a crash.
#pragma once
#include <string>
#include <string_view>

#include "platform/files/file_stamp.h"
#include "platform/files/unique_fd.h"

namespace rq {

class ReplacingFile {
 public:
  // Opens the temporary file for the target path, taken exactly as given.
  explicit ReplacingFile(std::string path);
  ~ReplacingFile();
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;

  // False once anything has failed; error() then tells why.
  [[nodiscard]] bool write(std::string_view bytes);
  // Returns 0 when the target now holds every byte written, else an errno
  // value (the first failure), the target untouched. With unchanged, the
  // target must still be that file just before the rename, else
  // kChangedOnDisk; a stamp of no file asks that none be there at the
  // rename itself, a file made meanwhile being left as it is.
  [[nodiscard]] int commit(const FileStamp* unchanged = nullptr);
  // A commit in its steps, touching no screen (they may run on a thread of
  // their own) and leaving the folder's flush to the caller, who flushes
  // it once for many files: startFlush sets the bytes on their way to disk
  // without waiting, flushToDisk waits until they are there and closes the
  // file, putInPlace renames it over the target. Each returns 0 or the
  // first failure's errno value, the target then untouched.
  [[nodiscard]] int startFlush();
  [[nodiscard]] int flushToDisk();
  [[nodiscard]] int putInPlace(const FileStamp* unchanged = nullptr);
  // flushToDisk, then putInPlace.
  [[nodiscard]] int commitLeavingFolder(const FileStamp* unchanged = nullptr);
  int error() const { return error_; }
  const std::string& folder() const { return folder_; }

 private:
  void discard();
  std::string path_, folder_, temporary_;
  UniqueFd fd_;
  UniqueFd mark_;  // keeps the writer's lock while fd_ is closed
  int error_ = 0;
};

}  // namespace rq

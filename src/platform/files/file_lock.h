// The lock that keeps two copies of the program off one data file: an open
// file description lock on a companion file beside it (".rq-lock-NAME",
// hidden, so no mask ever takes it for data). The kernel drops the lock
// when its holder ends, however it ends, so a crash or a kill never leaves
// a stale lock. The data file itself is not locked: every save replaces it
// by a new file, which would carry no lock.
#pragma once
#include <string>

#include "platform/files/unique_fd.h"

namespace rq {

// The companion lock file of a data file: in the folder of the file the
// name leads to (through a symlink too), named after its upper-cased name,
// so every spelling of one file meets the same lock.
std::string LockFileName(const std::string& path);

class FileLock {
 public:
  enum class Result {
    Held,      // this lock holds the file
    InUse,     // another holder has it, or the lock file cannot be locked
               // (not a plain file, not ours to open): never taken as free
    NoLocks,   // no lock can be taken in a folder that cannot be written,
               // where no copy can save either
    NoFile,    // no such file; nothing to lock, and no lock file is made
  };
  // Takes the lock without waiting.
  Result lock(const std::string& path);
  // The same for a name whether or not a file is there yet (a class about
  // to be made): two copies making one file meet one lock. Never NoFile.
  Result lockName(const std::string& path);
  // lockName for a name the caller's own listing of its folder lacks: the
  // folder is not searched for another spelling of it, so a district's new
  // files cost the same each. It meets the lock lockName takes.
  Result lockNewName(const std::string& path);
  // Lets it go; also done when the lock goes.
  void unlock() { fd_.reset(); }
  bool held() const { return fd_.valid(); }

 private:
  UniqueFd fd_;
};

// The mark of a file being written, so that no copy takes it for one left
// by a crash: a write lock on the whole open file (fd open for writing),
// kept while any descriptor of that open file is. 0 or the errno value.
[[nodiscard]] int LockForWriting(int fd);
// The mark taken on fd and held by a descriptor of its own, which keeps it
// after fd is closed, until the returned one goes; none when the file
// system takes no locks.
UniqueFd MarkBeingWritten(int fd);
// True when no writer holds that mark on the open file (fd open for
// reading); this descriptor then keeps a read lock until it is closed.
bool NoWriterHolds(int fd);

}  // namespace rq

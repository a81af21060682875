// Where a save leaves its last steps when its caller need not wait for
// them: the mass update hands its flushing pool (threads/flush_pool.h) to
// each save it makes, which writes its bytes at once and gives the flush
// and the rename to the queue; a failure then comes back through the
// queue. A save handed no queue does every step before it returns.
#pragma once
#include <memory>
#include <string>

namespace rq {

// One file of a batch on its way to disk. The pool calls write, then
// flush, then place, each once, and place only when the batch's every
// file is on disk. A file dropped before its place leaves nothing behind.
class PendingFile {
 public:
  virtual ~PendingFile() = default;
  // Writes what is not written yet and starts it on its way to disk.
  // 0 or an errno value.
  [[nodiscard]] virtual int write() = 0;
  // Returns when the bytes are on disk. 0 or an errno value.
  [[nodiscard]] virtual int flush() = 0;
  // Puts the file under its name. 0 or an errno value.
  [[nodiscard]] virtual int place() = 0;
  // The folder whose entries place changes.
  virtual const std::string& folder() const = 0;
  // A file whose name must be on disk before any later file of its batch
  // is put in place (a backup copy, a new journal); the folder of every
  // other file is flushed once at the finish.
  virtual bool nameFirst() const { return false; }
  // Takes in a later file of the same group that it can write as part of
  // itself (lines for the same log), so that one write and one flush
  // serve both; true when it did, and the later file is then left alone.
  virtual bool absorb(PendingFile& /*later*/) { return false; }
  // Whether absorb may ever take anything in.
  virtual bool absorbs() const { return false; }
};

class SaveQueue {
 public:
  // Takes a file whose bytes are written, to flush and put in place.
  virtual void add(std::unique_ptr<PendingFile> file) = 0;

 protected:
  ~SaveQueue() = default;
};

}  // namespace rq

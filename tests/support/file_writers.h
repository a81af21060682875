// File failures for tests, each put in place for one scope: whatever ends
// the scope (the end of the test, a failed assertion, an exception), the
// real file operations are back when it goes.
#pragma once
#include <atomic>
#include <cerrno>
#include <string>

#include "platform/files/file_operation_seam.h"

namespace rq::test {

// Every data file write fails with the error (a full disk unless told) and
// touches nothing, for as long as this lives: its temporary file cannot be
// made. Or only the one step of the files whose path holds within (a
// backup's, the journal's). The flushing pool's threads meet it too.
class FailingWrites {
 public:
  explicit FailingWrites(int error = ENOSPC) : FailingWrites(FileOperation::Open, "", error) {}
  FailingWrites(FileOperation failing, std::string within, int error = ENOSPC) {
    SetFileOperationSeam([this, failing, within = std::move(within), error](FileOperation op,
                                                                             const std::string& path) {
      if (op != failing || path.find(within) == std::string::npos) return 0;
      ++calls_;
      return error;
    });
  }
  ~FailingWrites() { SetFileOperationSeam(nullptr); }
  FailingWrites(const FailingWrites&) = delete;
  FailingWrites& operator=(const FailingWrites&) = delete;
  // The writes tried while it was in place.
  int calls() const { return calls_; }

 private:
  std::atomic<int> calls_ = 0;
};

}  // namespace rq::test

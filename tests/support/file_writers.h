// Data file writers for tests, each put in place for one scope: whatever
// ends the scope (the end of the test, a failed assertion, an exception),
// the real writer is back when it goes.
#pragma once
#include <cerrno>
#include <string>

#include "platform/file_replace.h"

namespace rq::test {

// Puts a writer in place of the real one for as long as this lives.
class ScopedFileWriter {
 public:
  explicit ScopedFileWriter(FileWriter& writer) { SetFileWriter(&writer); }
  ~ScopedFileWriter() { SetFileWriter(nullptr); }
  ScopedFileWriter(const ScopedFileWriter&) = delete;
  ScopedFileWriter& operator=(const ScopedFileWriter&) = delete;
};

// Every data file write fails with the error (a full disk unless told) and
// touches nothing, for as long as this lives.
class FailingWrites : FileWriter {
 public:
  explicit FailingWrites(int error = ENOSPC) : error_(error), scope_(*this) {}
  // The writes tried while it was in place.
  int calls() const { return calls_; }

 private:
  int replaceFile(const std::string&, const std::string&) override {
    ++calls_;
    return error_;
  }
  int error_;
  int calls_ = 0;
  ScopedFileWriter scope_;
};

}  // namespace rq::test

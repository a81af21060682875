// The backup copies and journal lines a flushing pool writes (see
// kept_files.h), in the part that is the same on every system: what each
// holds, when its name must be on disk, and how lines for one log from
// later batches join the first batch's, so that one write and one flush
// serve them all. Each system's kept_files.cpp does the file work.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/flush_pool.h"

namespace rq {

// The folder path lies in: "." for a bare name.
std::string FolderOf(const std::string& path);

// The length of a file of size bytes without a last line that has no line
// end (one a writer that died left partial). readAt(buf, n, at) reads up to
// n bytes from offset at and returns how many, 0 or less when it cannot;
// then the file is taken as it is.
int64_t WholeLinesLength(int64_t size,
                         const std::function<int64_t(char* buf, size_t n, int64_t at)>& readAt);

// A copy written once: a temporary file, flushed, then put under its name
// without replacing a file already there (the first writer wins, and the
// one who comes second has its copy), its folder on disk before any file
// of its batch is replaced.
class PendingNewFile : public PendingFile {
 public:
  PendingNewFile(std::string path, std::string_view bytes);
  const std::string& folder() const override { return folder_; }
  bool nameFirst() const override { return true; }

 protected:
  std::string path_, folder_, bytes_;
};

// Lines for a log, appended with the lines of every later batch of its
// group for the same log, under the log's lock from the write to the
// flush; a batch written in part is cut back off.
class PendingLines : public PendingFile {
 public:
  PendingLines(std::string path, std::string_view header, std::string_view lines);
  bool absorbs() const override { return true; }
  bool absorb(PendingFile& later) override;
  int place() override { return 0; }
  const std::string& folder() const override { return folder_; }
  // A log just made must be in its folder before the files it records change.
  bool nameFirst() const override { return created_; }

 protected:
  // What goes after the file's first `kept` bytes: the header first into
  // an empty file, then the lines.
  std::string bytesAfter(int64_t kept) const;
  std::string path_, folder_;
  bool created_ = false;  // the log was empty when the write found it

 private:
  std::string header_, lines_;
};

}  // namespace rq

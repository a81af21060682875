// The backup copies and journal lines a flushing pool writes (see
// kept_files.h): what each holds, when its name must be on disk, the steps
// of each, and how lines for one log from later batches join the first
// batch's, so that one write and one flush serve them all. The system
// calls are each system's (kept_file_calls.h).
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/files/save_queue.h"
#include "platform/files/unique_fd.h"

namespace rq {

// The folder path lies in: "." for a bare name.
std::string FolderOf(const std::string& path);

// What an append puts before its lines, decided under the log's lock from
// the log as it stands: nothing already there is ever taken away.
struct AppendStart {
  // 0, or why the log is not one to append to: EILSEQ when its first line
  // is not the header, or its last bytes are not UTF-8 text (a NUL byte, a
  // file another program wrote over).
  int error = 0;
  // The header into an empty log (or the rest of a header a dead writer
  // left partial); a line end after a last line left without one, then
  // tornMark; the LF of a log whose last line ends in CR alone; or nothing.
  std::string bytes;
  bool torn = false;  // the log's last line had no line end
};
// readAt(buf, n, at) reads up to n bytes from offset at and returns how
// many, less than 0 when it cannot (the append then fails with EIO). The
// header ends in its line end, which a torn line is ended with too.
AppendStart StartOfAppend(int64_t size, std::string_view header, std::string_view tornMark,
                          const std::function<int64_t(char* buf, size_t n, int64_t at)>& readAt);
// The same for the log open at fd, read through the system's ReadAt.
AppendStart StartOfAppend(int64_t size, std::string_view header, std::string_view tornMark, int fd);

// A copy written once: a temporary file, flushed, then put under its name
// without replacing a file already there (the first writer wins, and the
// one who comes second has its copy), its folder on disk before any file
// of its batch is replaced.
class PendingNewFile final : public PendingFile {
 public:
  PendingNewFile(std::string path, std::string_view bytes);
  ~PendingNewFile() override;
  int write() override;
  int flush() override;
  int place() override;
  const std::string& folder() const override { return folder_; }
  bool nameFirst() const override { return true; }

 private:
  std::string path_, folder_, bytes_;
  std::string temporary_;
  UniqueFd fd_, mark_;
};

// Lines for a log, appended with the lines of every later batch of its
// group for the same log, under the log's lock from the write to the
// flush; a batch written in part is cut back off.
class PendingLines final : public PendingFile {
 public:
  PendingLines(std::string path, std::string_view header, std::string_view lines,
               std::string_view tornMark);
  int write() override;
  int flush() override;
  bool absorbs() const override { return true; }
  bool absorb(PendingFile& later) override;
  int place() override { return 0; }
  const std::string& folder() const override { return folder_; }
  // A log just made must be in its folder before the files it records change.
  bool nameFirst() const override { return created_; }

 private:
  int failed(int error);
  std::string path_, folder_;
  bool created_ = false;  // the log was empty when the write found it
  std::string header_, lines_, tornMark_;
  UniqueFd fd_;
  int64_t size_ = -1;  // the length before the lines, once known
};

}  // namespace rq

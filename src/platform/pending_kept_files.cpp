#include "platform/pending_kept_files.h"

#include "platform/file_names.h"

namespace rq {

std::string FolderOf(const std::string& path) {
  std::string dir = DirName(path);
  return dir.empty() ? "." : dir;
}

int64_t WholeLinesLength(int64_t size,
                         const std::function<int64_t(char* buf, size_t n, int64_t at)>& readAt) {
  char buf[4096];
  int64_t end = size;
  while (end > 0) {
    const int64_t start = end > static_cast<int64_t>(sizeof buf) ? end - static_cast<int64_t>(sizeof buf) : 0;
    const int64_t n = readAt(buf, static_cast<size_t>(end - start), start);
    if (n <= 0) return size;  // unreadable: leave it as it is
    for (int64_t i = n; i > 0; --i)
      if (buf[i - 1] == '\n') return start + i;
    end = start;
  }
  return 0;
}

PendingNewFile::PendingNewFile(std::string path, std::string_view bytes)
    : path_(std::move(path)), folder_(FolderOf(path_)), bytes_(bytes) {}

PendingLines::PendingLines(std::string path, std::string_view header, std::string_view lines)
    : path_(std::move(path)), folder_(FolderOf(path_)), header_(header), lines_(lines) {}

// Any later lines for the same log join these, whatever header they carry:
// a header goes only into an empty log, which after these lines the log is
// not. Kept apart, two batches for one log would each wait for the other's
// lock until its flush.
bool PendingLines::absorb(PendingFile& later) {
  auto* other = dynamic_cast<PendingLines*>(&later);
  if (!other || other->path_ != path_) return false;
  lines_ += other->lines_;
  return true;
}

std::string PendingLines::bytesAfter(int64_t kept) const {
  std::string bytes = kept == 0 ? header_ : std::string();
  bytes += lines_;
  return bytes;
}

}  // namespace rq

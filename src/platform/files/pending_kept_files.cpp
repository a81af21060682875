#include "platform/files/pending_kept_files.h"

#include <algorithm>
#include <cerrno>

#include "platform/files/file_names.h"

namespace rq {

std::string FolderOf(const std::string& path) {
  std::string dir = DirName(path);
  return dir.empty() ? "." : dir;
}

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";
constexpr int64_t kLook = 4096;  // how much of each end of the log is read

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

// True when text is UTF-8 with no NUL byte. The window may begin inside a
// letter (its first continuation bytes are skipped) and, when the log's
// last line is torn, end inside one; a letter cut short by a line end is
// such a torn line, ended by an earlier append.
bool ReadableText(std::string_view text, bool fromStart, bool mayEndInLetter) {
  size_t i = 0;
  if (!fromStart)
    while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
  while (i < text.size()) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == 0) return false;
    size_t n = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 && c >= 0xC2 ? 2 : (c & 0xF0) == 0xE0 ? 3
                                  : (c & 0xF8) == 0xF0 && c <= 0xF4 ? 4 : 0;
    if (n == 0) return false;
    for (size_t k = 1; k < n; ++k) {
      if (i + k >= text.size()) return mayEndInLetter;
      if (IsLineEnd(text[i + k])) {
        n = k;
        break;
      }
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    }
    i += n;
  }
  return true;
}

}  // namespace

AppendStart StartOfAppend(int64_t size, std::string_view header, std::string_view tornMark,
                          const std::function<int64_t(char* buf, size_t n, int64_t at)>& readAt) {
  AppendStart start;
  if (size <= 0) {
    start.bytes = header;
    return start;
  }
  auto read = [&](int64_t at, int64_t n, std::string& out) {
    out.assign(static_cast<size_t>(n), '\0');
    int64_t got = 0;
    while (got < n) {
      const int64_t r = readAt(out.data() + got, static_cast<size_t>(n - got), at + got);
      if (r < 0) return false;
      if (r == 0) break;
      got += r;
    }
    out.resize(static_cast<size_t>(got));
    return true;
  };
  std::string head, tail;
  if (!read(0, std::min(size, kLook), head)) return {EIO, {}, false};
  std::string_view first = head;
  if (first.substr(0, kBom.size()) == kBom) first.remove_prefix(kBom.size());
  std::string_view headerLine = header;
  while (!headerLine.empty() && IsLineEnd(headerLine.back())) headerLine.remove_suffix(1);
  const std::string_view lineEnd = header.substr(headerLine.size());
  const size_t firstEnd = first.find_first_of("\r\n");
  if (firstEnd == std::string_view::npos && size == static_cast<int64_t>(head.size()) &&
      headerLine.substr(0, first.size()) == first) {
    // All there is, the start of a header a writer that died left: it is
    // finished, not begun again.
    start.bytes = header.substr(first.size());
    return start;
  }
  if (first.substr(0, firstEnd) != headerLine) return {EILSEQ, {}, false};
  const int64_t from = std::max<int64_t>(0, size - kLook);
  if (!read(from, size - from, tail)) return {EIO, {}, false};
  if (tail.empty()) return {EIO, {}, false};
  const char last = tail.back();
  start.torn = !IsLineEnd(last);
  if (!ReadableText(tail, from == 0, start.torn)) return {EILSEQ, {}, false};
  if (last == '\r') {
    // CR alone may be that line end or the first half of CRLF: an LF
    // after it makes CRLF of either, and no empty line.
    start.bytes = "\n";
  } else if (start.torn) {
    // Its quotes are closed first, so the line end ends the line and not
    // a quoted field.
    const size_t lineStart = tail.find_last_of("\r\n");
    const std::string_view torn =
        std::string_view(tail).substr(lineStart == std::string::npos ? 0 : lineStart + 1);
    if (std::count(torn.begin(), torn.end(), '"') % 2 != 0) start.bytes = "\"";
    start.bytes += lineEnd;
    start.bytes += tornMark;
  }
  return start;
}

PendingNewFile::PendingNewFile(std::string path, std::string_view bytes)
    : path_(std::move(path)), folder_(FolderOf(path_)), bytes_(bytes) {}

PendingLines::PendingLines(std::string path, std::string_view header, std::string_view lines,
                           std::string_view tornMark)
    : path_(std::move(path)), folder_(FolderOf(path_)), header_(header), lines_(lines), tornMark_(tornMark) {}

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

int PendingLines::bytesAfter(int64_t size, const std::function<int64_t(char*, size_t, int64_t)>& readAt,
                             std::string& bytes) const {
  AppendStart start = StartOfAppend(size, header_, tornMark_, readAt);
  if (start.error != 0) return start.error;
  bytes = std::move(start.bytes);
  bytes += lines_;
  return 0;
}

}  // namespace rq

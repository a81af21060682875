#include "platform/files/pending_kept_files.h"

#include <algorithm>
#include <cerrno>

#include "platform/files/file_names.h"
#include "platform/files/file_operation_seam.h"
#include "platform/files/file_system.h"
#include "platform/files/folder_handle.h"
#include "platform/files/kept_file_calls.h"
#include "platform/files/replacing_save.h"
#include "platform/files/save_calls.h"
#include "platform/files/write_all.h"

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

AppendStart StartOfAppend(int64_t size, std::string_view header, std::string_view tornMark, int fd) {
  return StartOfAppend(size, header, tornMark,
                       [fd](char* buf, size_t n, int64_t at) { return ReadAt(fd, buf, n, at); });
}

PendingNewFile::PendingNewFile(std::string path, std::string_view bytes)
    : path_(std::move(path)), folder_(FolderOf(path_)), bytes_(bytes) {}

PendingNewFile::~PendingNewFile() {
  fd_.reset();
  if (!temporary_.empty()) (void)RemoveFile(temporary_);
}

int PendingNewFile::write() {
  const std::string temporary = TemporaryNameIn(folder_);
  if (int e = CheckFileOperation(FileOperation::Open, temporary)) return e;
  // Marked where the system marks it, so another copy's sweep of stale
  // temporaries leaves it be. A new file takes no other file's bits.
  if (int e = CreateTemporaryFor(temporary, std::string(), fd_, mark_)) return e;
  temporary_ = temporary;
  if (int e = CheckFileOperation(FileOperation::Write, temporary_)) return e;
  if (!WriteAll(fd_.get(), bytes_)) return errno ? errno : EIO;
  bytes_.clear();
  StartWriteBack(fd_.get());
  return 0;
}

int PendingNewFile::flush() {
  if (int e = CheckFileOperation(FileOperation::Flush, temporary_)) return e;
  if (int e = FlushToDisk(fd_.get())) return e;
  if (int e = CheckFileOperation(FileOperation::Close, temporary_)) return e;
  return fd_.close();
}

int PendingNewFile::place() {
  if (int e = CheckFileOperation(FileOperation::Rename, path_)) return e;
  int error = PlaceUnderNewName(temporary_, path_);
  if (error == EEXIST) error = 0;
  // Gone already where the system moved it; left to the next sweep when
  // the seam keeps it.
  (void)RemoveFile(temporary_);
  temporary_.clear();
  mark_.reset();
  return error;
}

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

int PendingLines::write() {
  int64_t size = 0;
  if (int e = CheckFileOperation(FileOperation::Open, path_)) return failed(e);
  if (int e = OpenLog(path_, fd_, size)) return failed(e);
  created_ = size == 0;
  AppendStart start = StartOfAppend(size, header_, tornMark_, fd_.get());
  if (start.error != 0) return failed(start.error);
  std::string bytes = std::move(start.bytes);
  bytes += lines_;
  size_ = size;
  if (int e = CheckFileOperation(FileOperation::Write, path_)) return failed(e);
  if (int e = WriteAt(fd_.get(), size_, bytes)) return failed(e);
  StartWriteBack(fd_.get(), size_);
  return 0;
}

int PendingLines::flush() {
  int error = CheckFileOperation(FileOperation::Flush, path_);
  if (error == 0) error = FlushToDisk(fd_.get());
  if (error != 0) return failed(error);
  return fd_.close();
}

// Whatever part of the lines reached the file goes again; what was there
// before stays.
int PendingLines::failed(int error) {
  if (size_ >= 0 && fd_.valid() && CutTo(fd_.get(), size_)) (void)FlushToDisk(fd_.get());
  fd_.reset();
  return error;
}

}  // namespace rq

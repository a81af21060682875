/*
 * Opens scratch storage that is unnamed or unlinked at once, so its space is freed when the last
 * descriptor closes. Reads and writes carry their own offset and leave the descriptor's position
 * alone; both go on after a partial transfer or a signal, and return 0 or an errno value.
 */
#include "platform/files/scratch_file.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <vector>

#include "platform/files/file_names.h"

namespace rq {

std::string ScratchFileName() {
  const char* tmp = std::getenv("TMPDIR");
  return JoinPath(tmp && *tmp ? tmp : "/tmp", "rq-spool");
}

UniqueFd OpenScratchFile(const std::string& name) {
#ifdef O_TMPFILE
  // O_TMPFILE takes a folder, so only the folder part of name counts here.
  UniqueFd fd(::open(DirName(name).c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600));
  if (fd.valid()) return fd;
#endif
  // A file system or kernel without unnamed files: a named one, unlinked
  // at once, leaves nothing behind either but for that moment.
  std::vector<char> pattern(name.begin(), name.end());
  for (char c : std::string("-XXXXXX")) pattern.push_back(c);
  pattern.push_back('\0');
  // mkostemp puts the name it chose into pattern, which is why the unlink uses that buffer and not
  // name.
  UniqueFd named(::mkostemp(pattern.data(), O_CLOEXEC));
  if (named.valid()) ::unlink(pattern.data());
  return named;
}

int WriteScratch(int fd, uint64_t offset, std::span<const std::string_view> pieces) {
  std::vector<iovec> left;
  // With empty pieces left out, a write that returns 0 means no progress, not that there was
  // nothing to write.
  for (std::string_view piece : pieces)
    if (!piece.empty()) left.push_back({const_cast<char*>(piece.data()), piece.size()});
  size_t first = 0;
  while (first < left.size()) {
    const int count = static_cast<int>(std::min<size_t>(left.size() - first, IOV_MAX));
    ssize_t w = ::pwritev(fd, &left[first], count, static_cast<off_t>(offset));
    if (w < 0 && errno == EINTR) continue;
    if (w < 0) return errno;
    if (w == 0) return ENOSPC;
    offset += static_cast<uint64_t>(w);
    // A short write: on from where it stopped.
    for (auto done = static_cast<size_t>(w); done > 0;) {
      // Pieces of 10 and 20 bytes with 15 written: the first is finished, the second moves on by 5
      // and has 15 left.
      const size_t here = std::min(done, left[first].iov_len);
      left[first].iov_base = static_cast<char*>(left[first].iov_base) + here;
      left[first].iov_len -= here;
      done -= here;
      if (left[first].iov_len == 0) ++first;
    }
  }
  return 0;
}

int ReadScratch(int fd, uint64_t offset, void* data, size_t n) {
  char* p = static_cast<char*>(data);
  while (n > 0) {
    ssize_t r = ::pread(fd, p, n, static_cast<off_t>(offset));
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) return errno;
    // The file ended before n bytes were read.
    if (r == 0) return EIO;
    p += r;
    n -= static_cast<size_t>(r);
    offset += static_cast<uint64_t>(r);
  }
  return 0;
}

}  // namespace rq

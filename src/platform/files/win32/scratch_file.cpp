/*
 * Makes temporary files that vanish with their handle, and reads and writes them at explicit
 * offsets. A base name from ScratchFileName is made unique in OpenScratchFile, whose descriptor
 * then serves WriteScratch and ReadScratch. Both pass the offset with each call, so neither relies
 * on where the file pointer was left.
 */
#include "platform/files/scratch_file.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cerrno>

#include "platform/files/file_names.h"
#include "platform/files/win32/file_handle.h"
#include "platform/files/win32/wide_names.h"

namespace rq {

std::string ScratchFileName() {
  wchar_t folder[MAX_PATH + 1];
  DWORD n = GetTempPathW(MAX_PATH + 1, folder);
  // A result above MAX_PATH is the length needed, not a path written; the bare name then lands in
  // the working folder.
  if (n == 0 || n > MAX_PATH) return "rq-spool";
  return JoinPath(Utf8Name(std::wstring(folder, n)), "rq-spool");
}

UniqueFd OpenScratchFile(const std::string& name) {
  // A name of this process's own, shared with no one and deleted when the
  // handle closes, however the process ends.
  static std::atomic<unsigned> made = 0;
  // The shared counter moves on at each try, as from "rq-spool-4120-0" to "rq-spool-4120-1". Only
  // a name already taken is worth another try; other errors end the loop at once.
  for (int tries = 0; tries < 16; ++tries) {
    const std::string unique = name + "-" + std::to_string(GetCurrentProcessId()) + "-" +
                               std::to_string(made++);
    HANDLE h = CreateFileW(WideName(unique).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                           CREATE_NEW, FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE,
                           nullptr);
    if (h != INVALID_HANDLE_VALUE) return UniqueFd(DescriptorOf(h, false));
    if (GetLastError() != ERROR_FILE_EXISTS) break;
  }
  ErrnoOfLastError();
  return UniqueFd();
}

namespace {

// Splits a 64-bit offset into two halves: 5 GiB, 0x140000000, gives OffsetHigh 1 and Offset
// 0x40000000.
OVERLAPPED At(uint64_t offset) {
  OVERLAPPED at{};
  at.Offset = static_cast<DWORD>(offset);
  at.OffsetHigh = static_cast<DWORD>(offset >> 32);
  return at;
}

}  // namespace

int WriteScratch(int fd, uint64_t offset, std::span<const std::string_view> pieces) {
  for (std::string_view piece : pieces) {
    while (!piece.empty()) {
      // The API counts in 32 bits, so a piece goes out in steps of at most 1 GiB: 2.5 GiB takes at
      // least three writes.
      const DWORD chunk = static_cast<DWORD>(std::min<size_t>(piece.size(), 1u << 30));
      OVERLAPPED at = At(offset);
      DWORD written = 0;
      if (!WriteFile(HandleOf(fd), piece.data(), chunk, &written, &at)) return ErrnoOfLastError();
      // Without this return, a write that succeeds with no bytes would repeat forever.
      if (written == 0) return ENOSPC;
      piece.remove_prefix(written);
      offset += written;
    }
  }
  return 0;
}

int ReadScratch(int fd, uint64_t offset, void* data, size_t n) {
  char* p = static_cast<char*>(data);
  while (n > 0) {
    const DWORD chunk = static_cast<DWORD>(std::min<size_t>(n, 1u << 30));
    OVERLAPPED at = At(offset);
    DWORD got = 0;
    if (!ReadFile(HandleOf(fd), p, chunk, &got, &at)) {
      // Running out of file before n bytes are read is an error, never a short count.
      if (GetLastError() == ERROR_HANDLE_EOF) return EIO;
      return ErrnoOfLastError();
    }
    if (got == 0) return EIO;
    p += got;
    n -= got;
    offset += got;
  }
  return 0;
}

}  // namespace rq

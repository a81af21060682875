#include "platform/files/file_stamp.h"

#include <windows.h>

#include "platform/files/file_names.h"
#include "platform/files/win32/file_handle.h"
#include "platform/files/win32/wide_names.h"

namespace rq {

namespace {

// On Windows a file is told by its volume serial number and file index
// (the inode's counterpart), its size and its last write time. A replacing
// save renames a new file over the old one, so on NTFS (a new record, or a
// reused one with a new sequence number) and on a share whose server gives
// file ids the index alone tells two saves apart; a rewrite in place keeps
// the index and is told by the write time, which NTFS takes from the
// system clock (a tick of some milliseconds, though kept in 100 ns). FAT
// has neither: its index is the entry's place in the folder, which a later
// save can take again, and its write time counts in 2 s steps.
FileStamp StampOfHandle(HANDLE h) {
  FileStamp s;
  BY_HANDLE_FILE_INFORMATION info{};
  if (!GetFileInformationByHandle(h, &info)) return s;
  s.exists = true;
  s.device = info.dwVolumeSerialNumber;
  s.inode = (static_cast<uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
  s.size = static_cast<int64_t>((static_cast<uint64_t>(info.nFileSizeHigh) << 32) |
                                info.nFileSizeLow);
  // 100 ns steps since 1601.
  const uint64_t t = (static_cast<uint64_t>(info.ftLastWriteTime.dwHighDateTime) << 32) |
                     info.ftLastWriteTime.dwLowDateTime;
  s.mtimeSec = static_cast<int64_t>(t / 10000000);
  s.mtimeNsec = static_cast<int64_t>(t % 10000000) * 100;
  return s;
}

}  // namespace

FileStamp StampOf(const std::string& path) { return StampOfPath(ResolveName(path)); }

FileStamp StampOfPath(const std::string& path) {
  HANDLE h = CreateFileW(WideName(path).c_str(), 0,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) return FileStamp{};
  FileStamp s = StampOfHandle(h);
  CloseHandle(h);
  return s;
}

FileStamp StampOfOpenFile(int fd) { return StampOfHandle(HandleOf(fd)); }

bool SameFile(const FileStamp& a, const FileStamp& b) {
  return a.exists && b.exists && a.device == b.device && a.inode == b.inode;
}

}  // namespace rq

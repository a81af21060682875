// What tells one version of a file from another without reading it: its
// inode, size and modification time. A crash-safe replace always makes a
// new inode, so a file saved or restored by anyone else shows up here.
#pragma once
#include <cstdint>
#include <string>

namespace rq {

struct FileStamp {
  bool exists = false;
  uint64_t device = 0;
  uint64_t inode = 0;
  int64_t size = 0;
  int64_t mtimeSec = 0;
  int64_t mtimeNsec = 0;
  bool operator==(const FileStamp&) const = default;
};

// The stamp of the file a name leads to (found case-insensitively, through
// a symlink); exists is false when there is none.
FileStamp StampOf(const std::string& path);
// The same for the path exactly as given, with no search of its folder.
FileStamp StampOfPath(const std::string& path);
// The stamp of a file held open.
FileStamp StampOfOpenFile(int fd);

// True when both stamps are of one existing file, whatever its version.
bool SameFile(const FileStamp& a, const FileStamp& b);

}  // namespace rq

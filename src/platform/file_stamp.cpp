/*
 * Stamps files by name or descriptor through StampOfStat; SameFile compares two stamps.
 */
#include "platform/file_stamp.h"

#include <sys/stat.h>

#include "platform/file_names.h"

namespace rq {

namespace {

FileStamp StampOfStat(int result, const struct stat& st) {
  FileStamp s;
  // After a failed call st describes no file.
  if (result != 0) return s;
  s.exists = true;
  s.device = st.st_dev;
  s.inode = st.st_ino;
  s.size = st.st_size;
  s.mtimeSec = st.st_mtim.tv_sec;
  s.mtimeNsec = st.st_mtim.tv_nsec;
  return s;
}

}  // namespace

FileStamp StampOf(const std::string& path) { return StampOfPath(ResolveName(path)); }

FileStamp StampOfPath(const std::string& path) {
  struct stat st{};
  int r = ::stat(path.c_str(), &st);
  return StampOfStat(r, st);
}

FileStamp StampOfOpenFile(int fd) {
  struct stat st{};
  int r = ::fstat(fd, &st);
  return StampOfStat(r, st);
}

// Size and time do not count, so a file that has grown is still the same; two missing files are
// not.
bool SameFile(const FileStamp& a, const FileStamp& b) {
  return a.exists && b.exists && a.device == b.device && a.inode == b.inode;
}

}  // namespace rq

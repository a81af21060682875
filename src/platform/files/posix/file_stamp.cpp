/*
 * Turns stat results into FileStamps, by name or by descriptor, a failed stat giving the default
 * stamp, and compares stamps for identity.
 */
#include "platform/files/file_stamp.h"

#include <sys/stat.h>

#include "platform/files/posix/file_mode.h"
#include "platform/files/file_names.h"

namespace rq {

namespace {

FileStamp StampOfResult(int result, const struct stat& st) {
  return result == 0 ? StampOfStat(st) : FileStamp{};
}

}  // namespace

FileStamp StampOf(const std::string& path) { return StampOfPath(ResolveName(path)); }

FileStamp StampOfPath(const std::string& path) {
  struct stat st{};
  int r = ::stat(path.c_str(), &st);
  return StampOfResult(r, st);
}

FileStamp StampOfOpenFile(int fd) {
  struct stat st{};
  int r = ::fstat(fd, &st);
  return StampOfResult(r, st);
}

// Size and times are left out, so a file rewritten in place is still the same file; two missing
// files never are.
bool SameFile(const FileStamp& a, const FileStamp& b) {
  return a.exists && b.exists && a.device == b.device && a.inode == b.inode;
}

}  // namespace rq

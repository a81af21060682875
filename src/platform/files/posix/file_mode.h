// The mode-bit tests of the POSIX file modules, in one place, and what a
// stat says in the terms of the file-system functions. A read-only file is
// one whose mode has no write bit: a program run as root could open it for
// writing all the same, so the mode decides, not the open.
#pragma once
#include <sys/stat.h>

#include "platform/files/file_stamp.h"
#include "platform/files/file_system.h"

namespace rq {

inline bool WritableByMode(mode_t mode) { return (mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0; }
inline bool ReadableByMode(mode_t mode) { return (mode & (S_IRUSR | S_IRGRP | S_IROTH)) != 0; }

inline FileFacts FactsOfStat(const struct stat& st) {
  FileFacts f;
  f.folder = S_ISDIR(st.st_mode);
  f.ordinary = S_ISREG(st.st_mode);
  f.link = S_ISLNK(st.st_mode);
  f.readOnly = !f.link && !WritableByMode(st.st_mode);
  return f;
}

inline FileStamp StampOfStat(const struct stat& st) {
  FileStamp s;
  s.exists = true;
  s.device = st.st_dev;
  s.inode = st.st_ino;
  s.size = st.st_size;
  s.mtimeSec = st.st_mtim.tv_sec;
  s.mtimeNsec = st.st_mtim.tv_nsec;
  return s;
}

}  // namespace rq

#include "platform/file_stamp.h"

#include <sys/stat.h>

#include "platform/file_names.h"

namespace rq {

FileStamp StampOf(const std::string& path) {
  FileStamp s;
  struct stat st{};
  if (::stat(ResolveName(path).c_str(), &st) != 0) return s;
  s.exists = true;
  s.device = st.st_dev;
  s.inode = st.st_ino;
  s.size = st.st_size;
  s.mtimeSec = st.st_mtim.tv_sec;
  s.mtimeNsec = st.st_mtim.tv_nsec;
  return s;
}

}  // namespace rq

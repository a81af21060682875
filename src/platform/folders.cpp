/*
 * Searches one folder, without descending, for names that fit a mask, and asks the file system for
 * its free space.
 */
#include "platform/folders.h"

#include <dirent.h>
#include <sys/stat.h>
#include <sys/statvfs.h>

#include "platform/file_names.h"

namespace rq {

std::vector<std::string> findFiles(const std::string& mask, const std::string& dir) {
  std::vector<std::string> out;
  DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return out;
  while (dirent* e = ::readdir(d)) {
    std::string name = e->d_name;
    if (name.empty() || name[0] == '.') continue;
    if (!maskMatches(mask, name)) continue;
    if (e->d_type == DT_DIR) continue;
    if (e->d_type != DT_REG) {
      // The directory did not say (or it is a link): ask the file itself.
      struct stat st{};
      std::string full = (dir.empty() || dir == ".") ? name : dir + "/" + name;
      // stat follows links, so a link to an ordinary file is listed while a dangling one is
      // dropped.
      if (::stat(full.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    }
    out.push_back(name);
  }
  ::closedir(d);
  return out;
}

uint64_t freeSpace(const std::string& path) {
  struct statvfs vs{};
  if (::statvfs(path.c_str(), &vs) != 0) return 0;
  // Widened before multiplying, so large products keep their high bits: 1000 blocks of 4096 give
  // 4096000 bytes.
  return static_cast<uint64_t>(vs.f_bavail) * vs.f_frsize;
}

}  // namespace rq

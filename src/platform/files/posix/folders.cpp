// Folders on POSIX: the working folder, the listings and free space; what
// is the same everywhere is in folders.cpp.
#include "platform/files/folders.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files/file_names.h"

namespace rq {

std::optional<std::string> CurrentDirectory() {
  std::string buf(4096, '\0');
  for (;;) {
    if (::getcwd(buf.data(), buf.size())) return std::string(buf.c_str());
    if (errno != ERANGE) return std::nullopt;
    buf.resize(buf.size() * 2);
  }
}

bool IsAbsolutePath(const std::string& path) { return !path.empty() && path[0] == '/'; }

bool ChangeDirectory(const std::string& dir) { return ::chdir(dir.c_str()) == 0; }

FolderListing ListFolder(const std::string& mask, const std::string& dir) {
  FolderListing out;
  DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return out;
  const int at = ::dirfd(d);
  while (dirent* e = ::readdir(d)) {
    const char* name = e->d_name;
    if (name[0] == '.' || name[0] == '\0') continue;
    const bool matches = MaskMatches(mask, name);
    // A plain file that does not match is never looked at, nor are FIFOs,
    // sockets and devices; a link, or an entry whose file system does not
    // say, is asked what it is.
    switch (e->d_type) {
      case DT_REG:
        if (!matches) continue;
        break;
      case DT_DIR:
      case DT_LNK:
      case DT_UNKNOWN: break;
      default: continue;
    }
    struct stat st{};
    if (::fstatat(at, name, &st, 0) != 0) continue;
    FolderEntry entry{name, 0, st.st_mtime};
    if (S_ISDIR(st.st_mode)) {
      out.folders.push_back(entry);
    } else if (S_ISREG(st.st_mode) && matches) {
      entry.size = static_cast<long long>(st.st_size);
      out.files.push_back(entry);
    }
  }
  ::closedir(d);
  return out;
}

void ForEachFile(const std::string& mask, const std::string& dir,
                 const std::function<bool(const std::string& name)>& visit) {
  DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return;
  const int at = ::dirfd(d);
  std::string name;
  while (dirent* e = ::readdir(d)) {
    name = e->d_name;
    if (name.empty() || name[0] == '.') continue;
    if (!MaskMatches(mask, name)) continue;
    if (e->d_type == DT_DIR) continue;
    if (e->d_type != DT_REG) {
      // The directory did not say (or it is a link): ask the file itself.
      struct stat st{};
      if (::fstatat(at, name.c_str(), &st, 0) != 0 || !S_ISREG(st.st_mode)) continue;
    }
    if (!visit(name)) break;
  }
  ::closedir(d);
}

uint64_t FreeSpace(const std::string& path) {
  struct statvfs vs{};
  if (::statvfs(path.c_str(), &vs) != 0) return 0;
  return static_cast<uint64_t>(vs.f_bavail) * vs.f_frsize;
}

}  // namespace rq

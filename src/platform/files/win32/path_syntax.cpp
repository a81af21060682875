// Paths the Windows way: either slash between folders, and a drive's colon
// ends its folder part too ("C:NAME" is a name in drive C's working folder).
#include "platform/files/file_names.h"
#include "platform/files/folders.h"

namespace rq {

size_t NameStart(const std::string& path) {
  size_t slash = path.find_last_of("/\\");
  if (slash != std::string::npos) return slash + 1;
  const bool drive = path.size() >= 2 && path[1] == ':' &&
                     ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
  return drive ? 2 : 0;
}

std::string DirName(const std::string& path) {
  const size_t start = NameStart(path);
  if (start == 0) return "";
  std::string dir = path.substr(0, start - 1);
  // A drive alone is its working folder: "C:." joins as "C:./NAME", where
  // "C:" + "/" would wrongly name the drive's root.
  if (path[start - 1] == ':') return path.substr(0, start) + ".";
  // A root keeps its separator ("C:\", "\"), as "/" does.
  if (dir.empty() || (dir.size() == 2 && dir[1] == ':')) return path.substr(0, start);
  return dir;
}

std::string JoinPath(const std::string& dir, const std::string& name) {
  if (IsAbsolutePath(name)) return name;
  // "D:NAME" is D:'s working folder, not one under dir.
  if (name.size() >= 2 && name[1] == ':') return name;
  if (dir.empty() || dir.back() == '/' || dir.back() == '\\' || dir.back() == ':') return dir + name;
  return dir + "\\" + name;
}

bool IsTopFolder(const std::string& dir) {
  return dir.size() == 3 && dir[1] == ':' && (dir[2] == '\\' || dir[2] == '/');
}

}  // namespace rq

// Paths the Linux way: '/' alone separates folders, and "/" is the root.
#include "platform/files/file_names.h"
#include "platform/files/folders.h"

namespace rq {

// With no slash the whole path is the name; after a trailing slash the result equals the path's
// size.
size_t NameStart(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? 0 : slash + 1;
}

// No folder part is kept apart from the root: "a/b" gives "a", "/b" gives "/" and "b" gives "".
std::string DirName(const std::string& path) {
  const size_t start = NameStart(path);
  if (start == 0) return "";
  std::string dir = path.substr(0, start - 1);
  return dir.empty() ? "/" : dir;
}

std::string JoinPath(const std::string& dir, const std::string& name) {
  if (IsAbsolutePath(name)) return name;
  return dir == "/" ? "/" + name : dir + "/" + name;
}

bool IsTopFolder(const std::string& dir) { return dir == "/"; }

}  // namespace rq

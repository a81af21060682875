// Finding a name on disk in any case, the PC way, on a file system that
// tells case apart.
#include <dirent.h>
#include <sys/stat.h>

#include "platform/files/file_names.h"

namespace rq {

namespace {

std::string ToLower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c += 32;
  return s;
}

}  // namespace

std::string UsualSpellingOf(const std::string& path) {
  struct stat st{};
  if (::lstat(path.c_str(), &st) == 0) return path;
  const std::string dir = DirName(path);
  const std::string base = BaseName(path);
  for (const std::string& usual : {ToUpper(base), ToLower(base)}) {
    if (usual == base) continue;
    std::string candidate = dir.empty() ? usual : (dir == "/" ? "/" : dir + "/") + usual;
    if (::lstat(candidate.c_str(), &st) == 0) return candidate;
  }
  return "";
}

std::string ResolveName(const std::string& path) {
  // The names the program creates (upper case) and the lower-case ones of
  // its texts come first: a search of the folder costs in proportion to
  // the district and is needed only for a name in mixed case.
  if (std::string usual = UsualSpellingOf(path); !usual.empty()) return usual;
  std::string dir = DirName(path);
  std::string base = BaseName(path);
  auto inDir = [&dir](const std::string& name) {
    if (dir.empty()) return name;
    return (dir == "/" ? "/" : dir + "/") + name;
  };
  DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return path;
  std::string found;
  while (dirent* e = ::readdir(d)) {
    std::string name = e->d_name;
    if (name.size() == base.size() && ToUpper(name) == ToUpper(base)) {
      found = name;
      break;
    }
  }
  ::closedir(d);
  if (found.empty()) return path;
  return inDir(found);
}

}  // namespace rq

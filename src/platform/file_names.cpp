#include "platform/file_names.h"

#include <dirent.h>
#include <sys/stat.h>

namespace rq {

namespace {

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? c + 32 : c; }

// Wildcard match of one part (name or extension), case-insensitive.
bool PartMatches(const std::string& pat, size_t pi, const std::string& s, size_t si) {
  while (pi < pat.size()) {
    char p = pat[pi];
    if (p == '*') {
      for (size_t k = si; k <= s.size(); ++k)
        if (PartMatches(pat, pi + 1, s, k)) return true;
      return false;
    }
    if (si >= s.size()) return false;
    if (p != '?' && Lower(p) != Lower(s[si])) return false;
    ++pi;
    ++si;
  }
  return si == s.size();
}

void SplitName(const std::string& n, std::string& name, std::string& ext) {
  size_t dot = n.rfind('.');
  if (dot == std::string::npos) {
    name = n;
    ext.clear();
  } else {
    name = n.substr(0, dot);
    ext = n.substr(dot + 1);
  }
}

std::string ToLower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c += 32;
  return s;
}

}  // namespace

std::string ToUpper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c -= 32;
  return s;
}

std::string BaseName(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string DirName(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return "";
  return slash == 0 ? "/" : path.substr(0, slash);
}

bool MaskMatches(const std::string& mask, const std::string& fileName) {
  std::string mn, me, fn, fe;
  SplitName(mask, mn, me);
  SplitName(fileName, fn, fe);
  // A mask without a period ("*") matches any extension.
  if (mask.find('.') == std::string::npos) return PartMatches(mn, 0, fn, 0);
  return PartMatches(mn, 0, fn, 0) && PartMatches(me, 0, fe, 0);
}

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

std::string NewFileName(const std::string& path) {
  std::string dir = DirName(path);
  std::string base = ToUpper(BaseName(path));
  if (dir.empty()) return base;
  return (dir == "/" ? "/" : dir + "/") + base;
}

}  // namespace rq

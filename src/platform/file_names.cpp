/*
 * Takes names and paths apart and puts them together as text, and matches names against wildcard
 * masks without regard to case. MaskMatches cuts mask and name at their last period and gives each
 * pair of halves to PartMatches. BaseName and DirName cut at the same last separator, and
 * NewFileName joins their results again with only the name upper-cased.
 */
#include "platform/file_names.h"

#include "platform/folders.h"

namespace rq {

namespace {

// Only A to Z change, whatever the locale; other bytes compare as they are.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? c + 32 : c; }

// Wildcard match of one part (name or extension), case-insensitive.
bool PartMatches(const std::string& pat, size_t pi, const std::string& s, size_t si) {
  while (pi < pat.size()) {
    char p = pat[pi];
    if (p == '*') {
      // The star may take nothing, so k runs up to s.size(): "A*" matches "A" with k = 1 and an
      // empty rest.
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
  // The last period counts: "A.B.C" gives "A.B" and "C".
  size_t dot = n.rfind('.');
  if (dot == std::string::npos) {
    name = n;
    ext.clear();
  } else {
    name = n.substr(0, dot);
    ext = n.substr(dot + 1);
  }
}

}  // namespace

std::string ToUpper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c -= 32;
  return s;
}

namespace {
// Windows takes either slash between folders; Linux only the forward one.
size_t LastSeparator(const std::string& path) {
#ifdef _WIN32
  return path.find_last_of("/\\");
#else
  return path.rfind('/');
#endif
}
}  // namespace

std::string BaseName(const std::string& path) {
  size_t slash = LastSeparator(path);
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string DirName(const std::string& path) {
  size_t slash = LastSeparator(path);
  if (slash == std::string::npos) return "";
  // Cutting "/A" at 0 would leave "", which means a bare name, so the root keeps its slash.
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string JoinPath(const std::string& dir, const std::string& name) {
  if (IsAbsolutePath(name)) return name;
#ifdef _WIN32
  // "D:NAME" is D:'s working folder, not one under dir.
  if (name.size() >= 2 && name[1] == ':') return name;
  if (dir.empty() || dir.back() == '/' || dir.back() == '\\') return dir + name;
  return dir + "\\" + name;
#else
  return dir == "/" ? "/" + name : dir + "/" + name;
#endif
}

bool IsTopFolder(const std::string& dir) {
#ifdef _WIN32
  return dir.size() == 3 && dir[1] == ':' && (dir[2] == '\\' || dir[2] == '/');
#else
  return dir == "/";
#endif
}

bool MaskMatches(const std::string& mask, const std::string& fileName) {
  std::string mn, me, fn, fe;
  SplitName(mask, mn, me);
  SplitName(fileName, fn, fe);
  // A mask without a period ("*") matches any extension.
  if (mask.find('.') == std::string::npos) return PartMatches(mn, 0, fn, 0);
  return PartMatches(mn, 0, fn, 0) && PartMatches(me, 0, fe, 0);
}

std::string NewFileName(const std::string& path) {
  std::string dir = DirName(path);
  std::string base = ToUpper(BaseName(path));
  if (dir.empty()) return base;
  // The root already ends in a slash; another would give "//A".
  return (dir == "/" ? "/" : dir + "/") + base;
}

}  // namespace rq

#include "platform/files/file_names.h"

#include <string_view>

#include "platform/files/folders.h"

namespace rq {

namespace {

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? c + 32 : c; }

// Wildcard match of one part (name or extension), case-insensitive.
bool PartMatches(std::string_view pat, std::string_view s) {
  size_t si = 0;
  for (size_t pi = 0; pi < pat.size(); ++pi, ++si) {
    char p = pat[pi];
    if (p == '*') {
      if (pi + 1 == pat.size()) return true;  // a closing star takes the rest
      for (size_t k = si; k <= s.size(); ++k)
        if (PartMatches(pat.substr(pi + 1), s.substr(k))) return true;
      return false;
    }
    if (si >= s.size()) return false;
    if (p != '?' && Lower(p) != Lower(s[si])) return false;
  }
  return si == s.size();
}

// The name and the extension of a file name, at its last period. Views,
// not copies: every name of a folder walk passes here.
void SplitName(std::string_view n, std::string_view& name, std::string_view& ext) {
  size_t dot = n.rfind('.');
  if (dot == std::string_view::npos) {
    name = n;
    ext = {};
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
// Where the name part of a path begins. Windows takes either slash between
// folders, and a drive's colon ends its folder part too ("C:NAME" is a name
// in drive C's working folder); Linux has only the forward slash.
size_t NameStart(const std::string& path) {
#ifdef _WIN32
  size_t slash = path.find_last_of("/\\");
  if (slash != std::string::npos) return slash + 1;
  const bool drive = path.size() >= 2 && path[1] == ':' &&
                     ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
  return drive ? 2 : 0;
#else
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? 0 : slash + 1;
#endif
}
}  // namespace

std::string BaseName(const std::string& path) { return path.substr(NameStart(path)); }

std::string DirName(const std::string& path) {
  const size_t start = NameStart(path);
  if (start == 0) return "";
  std::string dir = path.substr(0, start - 1);
#ifdef _WIN32
  // A drive alone is its working folder: "C:." joins as "C:./NAME", where
  // "C:" + "/" would wrongly name the drive's root.
  if (path[start - 1] == ':') return path.substr(0, start) + ".";
  // A root keeps its separator ("C:\", "\"), as "/" does.
  if (dir.empty() || (dir.size() == 2 && dir[1] == ':')) return path.substr(0, start);
  return dir;
#else
  return dir.empty() ? "/" : dir;
#endif
}

std::string JoinPath(const std::string& dir, const std::string& name) {
  if (IsAbsolutePath(name)) return name;
#ifdef _WIN32
  // "D:NAME" is D:'s working folder, not one under dir.
  if (name.size() >= 2 && name[1] == ':') return name;
  if (dir.empty() || dir.back() == '/' || dir.back() == '\\' || dir.back() == ':') return dir + name;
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
  std::string_view mn, me, fn, fe;
  SplitName(mask, mn, me);
  SplitName(fileName, fn, fe);
  // A mask without a period ("*") matches any extension.
  if (mask.find('.') == std::string::npos) return PartMatches(mn, fn);
  return PartMatches(mn, fn) && PartMatches(me, fe);
}

std::string NewFileName(const std::string& path) {
  const size_t start = NameStart(path);
  return path.substr(0, start) + ToUpper(path.substr(start));
}

}  // namespace rq

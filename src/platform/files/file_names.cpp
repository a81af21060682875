#include "platform/files/file_names.h"

#include <string_view>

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

std::string BaseName(const std::string& path) { return path.substr(NameStart(path)); }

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

bool IsDeviceName(const std::string& path) {
  std::string name = ToUpper(BaseName(path));
  // Windows also drops trailing spaces and what follows the first period.
  name = name.substr(0, name.find('.'));
  while (!name.empty() && name.back() == ' ') name.pop_back();
  for (const char* device : {"CON", "PRN", "AUX", "NUL"})
    if (name == device) return true;
  return name.size() == 4 && (name.compare(0, 3, "COM") == 0 || name.compare(0, 3, "LPT") == 0) &&
         name[3] >= '1' && name[3] <= '9';
}

}  // namespace rq

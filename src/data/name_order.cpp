/*
 * Sorts the files a mask finds by name, letter case deciding only between names otherwise equal.
 */
#include "data/name_order.h"

#include <algorithm>

#include "platform/files/folders.h"

namespace rq {

namespace {
unsigned char Upper(unsigned char c) { return c >= 'a' && c <= 'z' ? c - 32 : c; }
}  // namespace

bool NameBefore(const std::string& a, const std::string& b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    const unsigned char x = Upper(static_cast<unsigned char>(a[i]));
    const unsigned char y = Upper(static_cast<unsigned char>(b[i]));
    // Unsigned bytes put characters from 128 up after the ASCII letters, not before them.
    if (x != y) return x < y;
  }
  // A name that begins another comes first: "AB" before "abc".
  if (a.size() != b.size()) return a.size() < b.size();
  return a < b;
}

std::vector<std::string> FilesInNameOrder(const std::string& mask, const std::string& dir) {
  std::vector<std::string> names = FindFiles(mask, dir);
  std::sort(names.begin(), names.end(), NameBefore);
  return names;
}

}  // namespace rq

// Windows finds a name in any case by itself; the spelling on disk is the
// one its folder listing gives.
#include <windows.h>

#include "platform/files/file_names.h"
#include "platform/files/win32/wide_names.h"

namespace rq {

std::string UsualSpellingOf(const std::string& path) {
  return GetFileAttributesW(WideName(path).c_str()) != INVALID_FILE_ATTRIBUTES ? path : "";
}

std::string ResolveName(const std::string& path) {
  if (path.find_first_of("*?") != std::string::npos) return path;
  WIN32_FIND_DATAW found{};
  HANDLE f = FindFirstFileW(WideName(path).c_str(), &found);
  if (f == INVALID_HANDLE_VALUE) return path;
  FindClose(f);
  return path.substr(0, path.size() - BaseName(path).size()) + Utf8Name(found.cFileName);
}

}  // namespace rq

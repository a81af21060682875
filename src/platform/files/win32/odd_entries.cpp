/*
 * Scans one folder and reports the entries that are not ordinary files, each with a short phrase
 * for what it is. Attributes from the listing decide, except for a link, which is judged by its
 * target. A folder that cannot be listed gives the same empty result as one with nothing odd.
 */
#include "platform/files/odd_entries.h"

#include <windows.h>

#include "platform/files/win32/wide_names.h"

namespace rq {

std::vector<OddEntry> OddEntries(const std::string& folder) {
  std::vector<OddEntry> out;
  const std::string dir = folder.empty() ? "." : folder;
  WIN32_FIND_DATAW found{};
  HANDLE f = FindFirstFileW(WideName(dir + "/*").c_str(), &found);
  if (f == INVALID_HANDLE_VALUE) return out;
  do {
    const std::string name = Utf8Name(found.cFileName);
    // This passes over "." and ".." along with other dot names.
    if (name.empty() || name[0] == '.') continue;
    const DWORD a = found.dwFileAttributes;
    if (a & FILE_ATTRIBUTE_REPARSE_POINT) {
      // A link is looked through: what it leads to decides.
      const DWORD to = GetFileAttributesW(WideName(dir + "/" + name).c_str());
      if (to == INVALID_FILE_ATTRIBUTES) {
        out.push_back({name, GetLastError() == ERROR_CANT_RESOLVE_FILENAME ? "a link that loops"
                                                                            : "a link to nothing"});
        continue;
      }
      if (to & FILE_ATTRIBUTE_DIRECTORY) out.push_back({name, "a folder"});
      // A link to an ordinary file is not odd, so nothing is added.
      continue;
    }
    if (a & FILE_ATTRIBUTE_DIRECTORY)
      out.push_back({name, "a folder"});
    else if (a & FILE_ATTRIBUTE_DEVICE)
      out.push_back({name, "a device"});
  } while (FindNextFileW(f, &found));
  FindClose(f);
  return out;
}

}  // namespace rq

// Folders on Windows: the working folder, the listings and free space;
// what is the same everywhere is in folders.cpp.
#include "platform/files/folders.h"

#include <windows.h>

#include <cerrno>

#include "platform/files/file_names.h"
#include "platform/files/win32/wide_names.h"

namespace rq {

namespace {

time_t UnixTime(const FILETIME& t) {
  const uint64_t steps = (static_cast<uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
  constexpr uint64_t kFrom1601To1970 = 116444736000000000ULL;  // in 100 ns steps
  return steps < kFrom1601To1970 ? 0 : static_cast<time_t>((steps - kFrom1601To1970) / 10000000);
}

// Every entry of a folder, in the order the file system returns them,
// until each returns false.
template <class Each>
void ForEachEntry(const std::string& dir, Each each) {
  WIN32_FIND_DATAW found{};
  const std::string pattern = (dir.empty() ? std::string(".") : dir) + "/*";
  HANDLE f = FindFirstFileExW(WideName(pattern).c_str(), FindExInfoBasic, &found,
                              FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
  if (f == INVALID_HANDLE_VALUE) return;
  while (each(found) && FindNextFileW(f, &found)) {
  }
  FindClose(f);
}

}  // namespace

std::optional<std::string> CurrentDirectory() {
  DWORD n = GetCurrentDirectoryW(0, nullptr);
  if (n == 0) {
    ErrnoOfLastError();
    return std::nullopt;
  }
  std::wstring buf(n, L'\0');
  n = GetCurrentDirectoryW(n, buf.data());
  if (n == 0 || n >= buf.size()) {
    ErrnoOfLastError();
    return std::nullopt;
  }
  buf.resize(n);
  // A folder removed under the program (a network drive gone) is no
  // working folder any more.
  if (GetFileAttributesW(buf.c_str()) == INVALID_FILE_ATTRIBUTES) {
    errno = ENOENT;
    return std::nullopt;
  }
  return Utf8Name(buf);
}

// "\X" (the working drive's root) counts too: it names one file whatever
// folder of that drive the program is in.
bool IsAbsolutePath(const std::string& path) {
  auto separator = [](char c) { return c == '/' || c == '\\'; };
  if (!path.empty() && separator(path[0])) return true;
  const bool drive = path.size() >= 3 && ((path[0] >= 'A' && path[0] <= 'Z') ||
                                          (path[0] >= 'a' && path[0] <= 'z'));
  return drive && path[1] == ':' && separator(path[2]);
}

bool ChangeDirectory(const std::string& dir) {
  if (SetCurrentDirectoryW(WideName(dir).c_str())) return true;
  ErrnoOfLastError();
  return false;
}

FolderListing ListFolder(const std::string& mask, const std::string& dir) {
  FolderListing out;
  ForEachEntry(dir, [&](const WIN32_FIND_DATAW& e) {
    const std::string name = Utf8Name(e.cFileName);
    if (name.empty() || name[0] == '.') return true;
    FolderEntry entry{name, 0, UnixTime(e.ftLastWriteTime)};
    if (e.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      out.folders.push_back(entry);
    } else if (!(e.dwFileAttributes & FILE_ATTRIBUTE_DEVICE) && MaskMatches(mask, name)) {
      entry.size = static_cast<long long>((static_cast<uint64_t>(e.nFileSizeHigh) << 32) |
                                          e.nFileSizeLow);
      out.files.push_back(entry);
    }
    return true;
  });
  return out;
}

void ForEachFile(const std::string& mask, const std::string& dir,
                 const std::function<bool(const std::string& name)>& visit) {
  ForEachEntry(dir, [&](const WIN32_FIND_DATAW& e) {
    if (e.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) return true;
    const std::string name = Utf8Name(e.cFileName);
    if (name.empty() || name[0] == '.' || !MaskMatches(mask, name)) return true;
    return visit(name);
  });
}

uint64_t FreeSpace(const std::string& path) {
  ULARGE_INTEGER available{};
  if (!GetDiskFreeSpaceExW(WideName(path).c_str(), &available, nullptr, nullptr)) return 0;
  return available.QuadPart;
}

}  // namespace rq

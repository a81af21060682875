#include "platform/files/replacing_save.h"

#include <windows.h>
// The program has a ReplaceFile of its own; the API one is not used here.
#undef ReplaceFile

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "platform/files/file_names.h"
#include "platform/files/replacing_save_file.h"
#include "platform/files/win32/wide_names.h"

namespace rq {

namespace {

// The file a symbolic link leads to, so a save writes the shared file and
// the link stays.
bool FollowLink(std::string& path) {
  HANDLE h = CreateFileW(WideName(path).c_str(), 0,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) return true;  // a dangling link names the file to create
  std::wstring final(32768, L'\0');
  DWORD n = GetFinalPathNameByHandleW(h, final.data(), static_cast<DWORD>(final.size()),
                                      FILE_NAME_NORMALIZED);
  CloseHandle(h);
  if (n == 0 || n >= final.size()) {
    ErrnoOfLastError();
    return false;
  }
  final.resize(n);
  if (final.rfind(L"\\\\?\\UNC\\", 0) == 0)
    final = L"\\\\" + final.substr(8);
  else if (final.rfind(L"\\\\?\\", 0) == 0)
    final = final.substr(4);
  path = Utf8Name(final);
  return true;
}

}  // namespace

int ReplaceFile(const std::string& path, const std::string& bytes, const FileStamp* unchanged,
                SaveQueue* queue) {
  std::string target = ResolveName(path);
  DWORD attributes = GetFileAttributesW(WideName(target).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES)
    return WriteWholeFile(NewFileName(path), bytes, unchanged, queue);
  if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) && !FollowLink(target)) return errno;
  attributes = GetFileAttributesW(WideName(target).c_str());
  // A read-only file is not written over: the rename would replace it
  // where opening it for writing would have been refused.
  if (attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY) &&
      (attributes & FILE_ATTRIBUTE_READONLY))
    return EACCES;
  return WriteWholeFile(target, bytes, unchanged, queue);
}

namespace {

// A temporary file's name holds the process id of its writer
// (".rq-tmp-PID-N"). It is stale when that process is gone, or when the
// name holds no process id at all.
bool IsStaleTemporary(const std::string& name) {
  const char* digits = name.c_str() + std::strlen(kTempPrefix);
  char* end = nullptr;
  errno = 0;
  unsigned long pid = std::strtoul(digits, &end, 10);
  if (end == digits || *end != '-' || errno == ERANGE || pid == 0 || pid > UINT_MAX) return true;
  if (pid == GetCurrentProcessId()) return true;  // none of ours is open between procedures
  HANDLE p = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
  if (!p) return GetLastError() == ERROR_INVALID_PARAMETER;  // no such process
  DWORD code = 0;
  const bool running = GetExitCodeProcess(p, &code) && code == STILL_ACTIVE;
  CloseHandle(p);
  return !running;
}

}  // namespace

void RemoveStaleTemporaries(const std::string& dir) {
  const std::string folder = dir.empty() ? "." : dir;
  WIN32_FIND_DATAW found{};
  HANDLE f = FindFirstFileW(WideName(folder + "/" + kTempPrefix + "*").c_str(), &found);
  if (f == INVALID_HANDLE_VALUE) return;
  std::vector<std::string> stale;
  do {
    std::string name = Utf8Name(found.cFileName);
    if (name.rfind(kTempPrefix, 0) == 0 && IsStaleTemporary(name)) stale.push_back(name);
  } while (FindNextFileW(f, &found));
  FindClose(f);
  for (const auto& n : stale) DeleteFileW(WideName(folder + "/" + n).c_str());
}

}  // namespace rq

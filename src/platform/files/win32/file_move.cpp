#include "platform/files/win32/file_move.h"

#include <windows.h>

#include "platform/files/win32/brief_waits.h"
#include "platform/files/win32/wide_names.h"

namespace rq {

namespace {

// What a rename over a file meets while someone has it open: the target
// open at all, the source or target open without delete sharing, or a
// byte range of one locked. A read-only file or a folder under the name
// refuses it for good.
bool HeldOpenForAMoment(DWORD error, const std::wstring& to) {
  if (error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION) return true;
  if (error != ERROR_ACCESS_DENIED) return false;
  const DWORD attributes = GetFileAttributesW(to.c_str());
  return attributes == INVALID_FILE_ATTRIBUTES ||
         !(attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY));
}

}  // namespace

int MoveFileOver(const std::wstring& from, const std::wstring& to) {
  constexpr DWORD kFlags = MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH;
  for (DWORD wait : kBriefWaitsMs) {
    if (MoveFileExW(from.c_str(), to.c_str(), kFlags)) return 0;
    const DWORD error = GetLastError();
    if (!HeldOpenForAMoment(error, to)) return ErrnoOfWin32(error);
    Sleep(wait);
  }
  if (MoveFileExW(from.c_str(), to.c_str(), kFlags)) return 0;
  return ErrnoOfLastError();
}

}  // namespace rq

#include "platform/files/file_system.h"

#include <windows.h>

#include <string>

#include "platform/files/file_names.h"
#include "platform/files/file_operation_seam.h"
#include "platform/files/file_stamp.h"
#include "platform/files/win32/file_move.h"
#include "platform/files/win32/wide_names.h"

namespace rq {

namespace {

FileFacts FactsOfAttributes(DWORD a) {
  FileFacts f;
  if (a == INVALID_FILE_ATTRIBUTES) {
    f.error = ErrnoOfLastError();
    return f;
  }
  f.folder = (a & FILE_ATTRIBUTE_DIRECTORY) != 0;
  f.ordinary = !f.folder && !(a & FILE_ATTRIBUTE_DEVICE);
  f.readOnly = !f.folder && (a & FILE_ATTRIBUTE_READONLY) != 0;
  return f;
}

}  // namespace

// Attributes of a link are those of what it leads to once opened; the
// name's own come from the folder listing.
FileFacts FactsOf(const std::string& path) {
  const std::wstring wide = WideName(path);
  DWORD a = GetFileAttributesW(wide.c_str());
  if (a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_REPARSE_POINT)) {
    HANDLE h = CreateFileW(wide.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                           nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE) return FactsOfAttributes(INVALID_FILE_ATTRIBUTES);
    BY_HANDLE_FILE_INFORMATION info{};
    a = GetFileInformationByHandle(h, &info) ? info.dwFileAttributes : INVALID_FILE_ATTRIBUTES;
    CloseHandle(h);
  }
  return FactsOfAttributes(a);
}

FileFacts NameFactsOf(const std::string& path) {
  const DWORD a = GetFileAttributesW(WideName(path).c_str());
  FileFacts f = FactsOfAttributes(a);
  if (f.error == 0 && (a & FILE_ATTRIBUTE_REPARSE_POINT)) {
    f.link = true;
    f.readOnly = false;
  }
  return f;
}

int FolderListingError(const std::string& folder) {
  WIN32_FIND_DATAW found{};
  HANDLE f = FindFirstFileW(WideName(folder + "/*").c_str(), &found);
  if (f == INVALID_HANDLE_VALUE) return ErrnoOfLastError();
  FindClose(f);
  return 0;
}

// Windows ignores the read-only attribute of a folder; whether files can
// be made in it is learnt by making one, and it goes again when closed.
// GetTempFileNameW will not do: Wine's reports a name made even where the
// folder refused it. The name begins with a period, as every temporary
// file of ours, so no mask meets it meanwhile.
bool CanCreateIn(const std::string& folder) {
  const DWORD flags = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string name = folder + "/.rq-probe-" + std::to_string(GetCurrentProcessId()) + "-" +
                             std::to_string(GetTickCount64() + static_cast<ULONGLONG>(attempt));
    HANDLE h = CreateFileW(WideName(name).c_str(), GENERIC_WRITE, FILE_SHARE_DELETE, nullptr,
                           CREATE_NEW, flags, nullptr);
    if (h != INVALID_HANDLE_VALUE) {
      CloseHandle(h);
      return true;
    }
    if (GetLastError() != ERROR_FILE_EXISTS && GetLastError() != ERROR_ALREADY_EXISTS) return false;
  }
  return false;
}

// Without MOVEFILE_REPLACE_EXISTING a rename never replaces a file.
int RenameNoReplace(const std::string& from, const std::string& to) {
  if (int e = CheckFileOperation(FileOperation::Rename, to)) return e;
  if (MoveFileExW(WideName(from).c_str(), WideName(to).c_str(), MOVEFILE_WRITE_THROUGH)) return 0;
  return ErrnoOfLastError();
}

int RenameOver(const std::string& from, const std::string& to) {
  if (int e = CheckFileOperation(FileOperation::Rename, to)) return e;
  return MoveFileOver(WideName(from), WideName(to));
}

int RemoveFile(const std::string& path) {
  if (int e = CheckFileOperation(FileOperation::Unlink, path)) return e;
  if (DeleteFileW(WideName(path).c_str())) return 0;
  return ErrnoOfLastError();
}

int RemoveEmptyFolder(const std::string& path) {
  if (RemoveDirectoryW(WideName(path).c_str())) return 0;
  return ErrnoOfLastError();
}

}  // namespace rq

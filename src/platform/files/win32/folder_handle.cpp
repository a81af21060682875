/*
 * Works on the files of one folder that is held open, and holds the copying, path and flush
 * helpers that go with it. The system calls take full paths, so each method joins its name to
 * path_ instead of going through the handle; the handle from open is there to keep that path
 * leading to the same folder. Creating, renaming and removing ask CheckFileOperation first and
 * give back its error without touching the disk. Failures come back as errno values, except where
 * a stamp, a list or a bool is returned.
 */
#include "platform/files/folder_handle.h"

#include <windows.h>

#include <algorithm>
#include <cerrno>

#include "platform/files/file_operation_seam.h"
#include "platform/files/win32/file_handle.h"
#include "platform/files/win32/file_move.h"
#include "platform/files/win32/wide_names.h"

namespace rq {

namespace {

std::wstring Joined(const std::string& folder, const std::string& name) {
  std::string path = folder;
  // "C:/" and "A" give "C:/A", while "C:/RQ" and "A" give "C:/RQ\A". An empty folder leaves the
  // bare name, which Windows looks up in the current directory.
  if (!path.empty() && path.back() != '\\' && path.back() != '/') path += '\\';
  return WideName(path + name);
}

// The name itself, never what a link there leads to.
HANDLE OpenName(const std::wstring& path) {
  // Asking for no access rights lets this succeed even on a file another program holds without
  // sharing.
  return CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                     nullptr, OPEN_EXISTING,
                     FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
}

}  // namespace

// Held without delete sharing, the folder can be neither renamed nor
// removed nor swapped for a link while the handle stands.
int FolderHandle::open(const std::string& path) {
  HANDLE h = CreateFileW(WideName(path).c_str(), FILE_LIST_DIRECTORY | FILE_READ_ATTRIBUTES,
                         FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                         FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (h == INVALID_HANDLE_VALUE) return ErrnoOfLastError();
  BY_HANDLE_FILE_INFORMATION info{};
  int error = 0;
  // The link test comes before the folder test because a link to a folder carries both attributes
  // and must be refused.
  if (!GetFileInformationByHandle(h, &info))
    error = ErrnoOfLastError();
  else if (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)
    error = ELOOP;
  else if (!(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
    error = ENOTDIR;
  if (error != 0) {
    CloseHandle(h);
    return error;
  }
  // The descriptor owns h from here, and DescriptorOf has closed it if it failed. The members
  // change only after that, so a failed open leaves the folder held before in place.
  const int fd = DescriptorOf(h, true);
  if (fd < 0) return errno;
  dir_.reset(fd);
  path_ = path;
  return 0;
}

// The parent held without delete sharing cannot be swapped meanwhile, and
// open refuses a reparse point at the name.
int FolderHandle::openIn(const FolderHandle& parent, const std::string& name) {
  return open(parent.path_ + "/" + name);
}

// StampOfPath looks the path up afresh, so this tells whether it still leads to the folder held. A
// path that is gone gives an empty stamp, which SameFile never matches.
bool FolderHandle::heldAt(const std::string& path) const {
  return dir_.valid() && SameFile(StampOfOpenFile(dir_.get()), StampOfPath(path));
}

FileFacts FolderHandle::factsOf(const std::string& name) const {
  return NameFactsOf(Utf8Name(Joined(path_, name)));
}

// A link gives its own stamp, not its target's; a name that cannot be opened gives an empty one.
FileStamp FolderHandle::stampOf(const std::string& name) const {
  HANDLE h = OpenName(Joined(path_, name));
  if (h == INVALID_HANDLE_VALUE) return {};
  UniqueFd held(DescriptorOf(h, true));
  if (!held.valid()) return {};
  return StampOfOpenFile(held.get());
}

// Windows keeps no permission bits: a new file is an ordinary writable one.
int FolderHandle::createFile(const std::string& name, unsigned, bool, UniqueFd& file) const {
  if (int e = CheckFileOperation(FileOperation::Open, path_ + "/" + name)) return e;
  // CREATE_NEW refuses a name already taken, so nothing is overwritten. Sharing only reads means
  // the file must be closed before rename can move it.
  HANDLE h = CreateFileW(Joined(path_, name).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                         CREATE_NEW, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (h == INVALID_HANDLE_VALUE) return ErrnoOfLastError();
  file.reset(DescriptorOf(h, false));
  return file.valid() ? 0 : errno;
}

int FolderHandle::rename(const std::string& from, const std::string& to) const {
  if (int e = CheckFileOperation(FileOperation::Rename, path_ + "/" + to)) return e;
  // Replaces a file already named to. While that is held open this can block for 888 ms of waits
  // over 11 tries.
  return MoveFileOver(Joined(path_, from), Joined(path_, to));
}

int FolderHandle::remove(const std::string& name) const {
  if (int e = CheckFileOperation(FileOperation::Unlink, path_ + "/" + name)) return e;
  if (DeleteFileW(Joined(path_, name).c_str())) return 0;
  return ErrnoOfLastError();
}

int FolderHandle::removeFolder(const std::string& name) const {
  if (int e = CheckFileOperation(FileOperation::Unlink, path_ + "/" + name)) return e;
  if (RemoveDirectoryW(Joined(path_, name).c_str())) return 0;
  return ErrnoOfLastError();
}

// An unreadable folder gives an empty list, just as an empty one does. The order is whatever the
// file system returns.
std::vector<std::string> FolderHandle::names() const {
  std::vector<std::string> names;
  WIN32_FIND_DATAW found{};
  HANDLE f = FindFirstFileW(Joined(path_, "*").c_str(), &found);
  if (f == INVALID_HANDLE_VALUE) return names;
  do {
    std::string name = Utf8Name(found.cFileName);
    if (name != "." && name != "..") names.push_back(name);
  } while (FindNextFileW(f, &found));
  FindClose(f);
  return names;
}

int FolderHandle::readFile(const std::string& name, size_t limit, std::string& bytes,
                           FileStamp& stamp) const {
  bytes.clear();
  // Opening the link itself lets the test below see it and answer ELOOP, and backup semantics lets
  // a folder open so that it gets EINVAL.
  HANDLE h = CreateFileW(Joined(path_, name).c_str(), GENERIC_READ,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                         FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) return ErrnoOfLastError();
  // file now owns h, which stays usable below but must not be closed by hand; each return closes
  // it.
  UniqueFd file(DescriptorOf(h, true));
  if (!file.valid()) return errno;
  BY_HANDLE_FILE_INFORMATION info{};
  if (!GetFileInformationByHandle(h, &info)) return ErrnoOfLastError();
  if (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) return ELOOP;
  if (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) return EINVAL;
  if (GetFileType(h) != FILE_TYPE_DISK) return EINVAL;
  // Stamped before the first read, so a later write shows up as a difference when the stamp is
  // compared again.
  stamp = StampOfOpenFile(file.get());
  // A longer file is cut at limit and still returns 0; stamp.size holds the full length, which
  // tells the two apart.
  bytes.resize(limit);
  size_t used = 0;
  while (used < limit) {
    DWORD got = 0;
    const DWORD want = static_cast<DWORD>(std::min<size_t>(limit - used, 1u << 20));
    if (!::ReadFile(h, bytes.data() + used, want, &got, nullptr)) return ErrnoOfLastError();
    if (got == 0) break;
    used += got;
  }
  bytes.resize(used);
  return 0;
}

// A rename with write-through is on the disk when it returns; Windows has
// no flush of a folder's entries besides.
void FolderHandle::flush() const {}

// Facts, stamp and permissions all come from the one open handle, so they describe the same file
// even if its name is replaced meanwhile. A failed open is told in openError, a failed query in
// facts.error.
FileToCopy OpenToCopy(const std::string& path) {
  FileToCopy f;
  f.file = OpenForReadingShared(path);
  if (!f.file.valid()) {
    f.openError = errno;
    return f;
  }
  BY_HANDLE_FILE_INFORMATION info{};
  if (!GetFileInformationByHandle(HandleOf(f.file.get()), &info)) {
    f.facts.error = ErrnoOfLastError();
    return f;
  }
  const DWORD a = info.dwFileAttributes;
  f.facts.folder = (a & FILE_ATTRIBUTE_DIRECTORY) != 0;
  f.facts.ordinary = !f.facts.folder && !(a & FILE_ATTRIBUTE_DEVICE);
  f.facts.readOnly = f.facts.ordinary && (a & FILE_ATTRIBUTE_READONLY) != 0;
  f.stamp = StampOfOpenFile(f.file.get());
  f.permissions = ModeOfAttributes(a) & 0777;
  return f;
}

int MakeFolder(const std::string& path, unsigned) {
  if (int e = CheckFileOperation(FileOperation::Open, path)) return e;
  if (CreateDirectoryW(WideName(path).c_str(), nullptr)) return 0;
  return ErrnoOfLastError();
}

// Opened without the reparse flag, so links are followed and real names what they lead to.
int RealPathOf(const std::string& path, std::string& real) {
  HANDLE h =
      CreateFileW(WideName(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) return ErrnoOfLastError();
  std::wstring name(MAX_PATH, L'\0');
  DWORD size = GetFinalPathNameByHandleW(h, name.data(), static_cast<DWORD>(name.size()),
                                         FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
  // When the buffer is too small the call returns the size it needs, otherwise the length without
  // the closing zero; hence the second try.
  if (size >= name.size()) {
    name.resize(size + 1);
    size = GetFinalPathNameByHandleW(h, name.data(), static_cast<DWORD>(name.size()),
                                     FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
  }
  const int error = size == 0 || size >= name.size() ? ErrnoOfLastError() : 0;
  CloseHandle(h);
  if (error != 0) return error;
  // The UNC form is tested first because it also begins with the shorter prefix. The examples
  // below end as "C:/RQ_93" and "//server/share/RQ_93".
  name.resize(size);
  // "\\?\C:\RQ_93" or "\\?\UNC\server\share\RQ_93".
  if (name.rfind(L"\\\\?\\UNC\\", 0) == 0)
    name = L"\\\\" + name.substr(8);
  else if (name.rfind(L"\\\\?\\", 0) == 0)
    name = name.substr(4);
  for (wchar_t& c : name)
    if (c == L'\\') c = L'/';
  real = Utf8Name(name);
  return 0;
}

// FlushFileBuffers needs a handle with write access, as createFile gives; a descriptor from
// OpenForReadingShared is refused.
int FlushToDisk(int fd) { return FlushFileBuffers(HandleOf(fd)) ? 0 : ErrnoOfLastError(); }

}  // namespace rq

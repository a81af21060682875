#include "platform/files/drive_folders.h"

#include <windows.h>

#include <cstdlib>

#include "platform/files/folder_handle.h"
#include "platform/files/win32/wide_names.h"

namespace rq {

namespace {

// A folder named by a setting, made absolute.
std::string SettingFolder(const std::string& setting) {
  const std::wstring wide = WideName(setting);
  DWORD size = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
  if (size == 0) return "";
  std::wstring full(size, L'\0');
  size = GetFullPathNameW(wide.c_str(), size, full.data(), nullptr);
  if (size == 0 || size >= full.size()) return "";
  full.resize(size);
  const DWORD attributes = GetFileAttributesW(full.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
    return "";
  std::string real;
  return RealPathOf(Utf8Name(full), real) == 0 ? real : "";
}

}  // namespace

std::string DriveLetterFolder(char letter) {
  if (letter < 'C' || letter > 'E') return "";
  const std::string name = std::string("RQ_DRIVE_") + letter;
  const char* setting = std::getenv(name.c_str());
  if (setting && *setting) return SettingFolder(setting);

  if ((GetLogicalDrives() & (1u << (letter - 'A'))) == 0) return "";
  const wchar_t root[] = {static_cast<wchar_t>(letter), L':', L'\\', 0};
  const UINT type = GetDriveTypeW(root);
  // CD drives and RAM disks are no place for an installation.
  if (type != DRIVE_FIXED && type != DRIVE_REMOVABLE && type != DRIVE_REMOTE) return "";
  // A removable drive with no disk in it, or a mapped drive whose server
  // is gone, answers no question about its space.
  ULARGE_INTEGER available{};
  if (!GetDiskFreeSpaceExW(root, &available, nullptr, nullptr)) return "";
  return std::string(1, letter) + ":/";
}

bool NeedsShellLauncher() { return false; }

std::string CommandTextOf(const std::string& path) {
  std::string text = path;
  for (char& c : text)
    if (c == '/') c = '\\';
  if (text.find(' ') != std::string::npos) text = "\"" + text + "\"";
  return text;
}

std::string ProgramFileName(const std::string& name) {
  std::string file = name;
  for (char& c : file)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return file + ".EXE";
}

}  // namespace rq

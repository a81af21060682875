#include "install/install_drives.h"

#include <sys/stat.h>

#include <climits>
#include <cstdlib>

#include "platform/folders.h"

namespace rq {

std::string DriveText(int drive) { return std::string(1, static_cast<char>('A' + drive - 1)) + ":"; }

namespace {

std::string DriveSetting(int drive) {
  const char* name = nullptr;
  switch (drive) {
    case 3: name = "RQ_DRIVE_C"; break;
    case 4: name = "RQ_DRIVE_D"; break;
    case 5: name = "RQ_DRIVE_E"; break;
    default: return "";
  }
  const char* folder = std::getenv(name);
  if (folder && *folder) return folder;
  if (drive == kDriveC) {
    const char* home = std::getenv("HOME");
    if (home && *home) return home;
  }
  return "";
}

}  // namespace

std::string DriveFolder(int drive) {
  std::string setting = DriveSetting(drive);
  if (setting.empty()) return "";
  char real[PATH_MAX];
  if (!::realpath(setting.c_str(), real)) return "";
  struct stat st {};
  if (::stat(real, &st) != 0 || !S_ISDIR(st.st_mode)) return "";
  return real;
}

uint64_t DriveFreeSpace(int drive) {
  std::string folder = DriveFolder(drive);
  return folder.empty() ? 0 : FreeSpace(folder);
}

std::vector<int> InstallDrives() {
  int last = kFirstFixedDrive - 1;
  for (int d = kFirstFixedDrive; d <= kLastFixedDrive; ++d)
    if (DriveFreeSpace(d) > 0) last = d;
  std::vector<int> drives;
  for (int d = kFirstFixedDrive; d <= last; ++d)
    if (!DriveFolder(d).empty()) drives.push_back(d);
  return drives;
}

std::vector<std::string> InstallDriveItems(const std::vector<int>& drives) {
  std::vector<std::string> items;
  for (int d : drives) items.push_back("Drive " + DriveText(d) + " (fixed) ");
  return items;
}

}  // namespace rq

#include "install/install_drives.h"

#include <sys/stat.h>

#include <climits>
#include <cstdlib>

#include "platform/folders.h"

namespace rq {

std::string driveText(int drive) { return std::string(1, static_cast<char>('A' + drive - 1)) + ":"; }

namespace {

std::string driveSetting(int drive) {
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

std::string driveFolder(int drive) {
  std::string setting = driveSetting(drive);
  if (setting.empty()) return "";
  char real[PATH_MAX];
  if (!::realpath(setting.c_str(), real)) return "";
  struct stat st {};
  if (::stat(real, &st) != 0 || !S_ISDIR(st.st_mode)) return "";
  return real;
}

uint64_t driveFreeSpace(int drive) {
  std::string folder = driveFolder(drive);
  return folder.empty() ? 0 : freeSpace(folder);
}

std::vector<int> installDrives() {
  int last = kFirstFixedDrive - 1;
  for (int d = kFirstFixedDrive; d <= kLastFixedDrive; ++d)
    if (driveFreeSpace(d) > 0) last = d;
  std::vector<int> drives;
  for (int d = kFirstFixedDrive; d <= last; ++d)
    if (!driveFolder(d).empty()) drives.push_back(d);
  return drives;
}

std::vector<std::string> installDriveItems(const std::vector<int>& drives) {
  std::vector<std::string> items;
  for (int d : drives) items.push_back("Drive " + driveText(d) + " (fixed) ");
  return items;
}

}  // namespace rq

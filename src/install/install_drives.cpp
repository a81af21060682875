#include "install/install_drives.h"

#include <cstdlib>

#include "platform/folders.h"

namespace rq {

std::string driveText(int drive) { return std::string(1, static_cast<char>('A' + drive - 1)) + ":"; }

std::string driveFolder(int drive) {
  const char* name = nullptr;
  switch (drive) {
    case 3: name = "RQ_DRIVE_C"; break;
    case 4: name = "RQ_DRIVE_D"; break;
    case 5: name = "RQ_DRIVE_E"; break;
    default: return "";
  }
  const char* folder = std::getenv(name);
  if (folder && *folder) return folder;
  if (drive == 3) {
    const char* home = std::getenv("HOME");
    if (home && *home) return home;
  }
  return "";
}

uint64_t driveFreeSpace(int drive) {
  std::string folder = driveFolder(drive);
  return folder.empty() ? 0 : freeSpace(folder);
}

std::vector<std::string> installDriveItems() {
  int last = kFirstFixedDrive - 1;
  for (int d = kFirstFixedDrive; d <= kLastFixedDrive; ++d)
    if (driveFreeSpace(d) > 0) last = d;
  std::vector<std::string> items;
  for (int d = kFirstFixedDrive; d <= last; ++d)
    items.push_back("Drive " + driveText(d) + " (fixed) ");
  return items;
}

}  // namespace rq

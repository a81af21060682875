/*
 * Turns drive numbers into letters and folders and picks the drives to offer; a number outside the
 * fixed range gives an empty folder, hence zero free bytes.
 */
#include "install/install_drives.h"

#include "platform/files/drive_folders.h"
#include "platform/files/folders.h"

namespace rq {

std::string DriveText(int drive) { return std::string(1, static_cast<char>('A' + drive - 1)) + ":"; }

std::string DriveFolder(int drive) {
  if (drive < kFirstFixedDrive || drive > kLastFixedDrive) return "";
  return DriveLetterFolder(static_cast<char>('A' + drive - 1));
}

uint64_t DriveFreeSpace(int drive) {
  std::string folder = DriveFolder(drive);
  return folder.empty() ? 0 : FreeSpace(folder);
}

std::vector<int> InstallDrives() {
  // Starting one below the first drive leaves the second loop nothing to do when no drive has
  // space.
  int last = kFirstFixedDrive - 1;
  for (int d = kFirstFixedDrive; d <= kLastFixedDrive; ++d)
    if (DriveFreeSpace(d) > 0) last = d;
  std::vector<int> drives;
  // With C: full, D: missing and E: free, last is 5 and the result is {3, 5}.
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

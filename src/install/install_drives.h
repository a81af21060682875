// The installer's fixed disks C:, D: and E:, as the system has them
// (platform/files/drive_folders.h).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace rq {

// Drive numbers 1 to 5 stand for A: to E:.
constexpr int kFirstFixedDrive = 3;
constexpr int kLastFixedDrive = 5;
constexpr int kDriveC = 3;

// "A:" to "E:".
std::string DriveText(int drive);
// The folder standing for a fixed drive; empty when it does not exist.
std::string DriveFolder(int drive);
// Free bytes on the drive; 0 for a drive that does not exist.
uint64_t DriveFreeSpace(int drive);

// The drives offered, in order: every existing drive from C: up to the
// last one with free space, so an existing drive between them is offered
// even without any. Empty when none has free space.
std::vector<int> InstallDrives();
// Their list items ("Drive C: (fixed) ", 17 characters).
std::vector<std::string> InstallDriveItems(const std::vector<int>& drives);

}  // namespace rq

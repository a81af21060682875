// The installer's fixed disks C:, D: and E: are folders: C: is the home
// folder unless RQ_DRIVE_C names another; D: and E: exist only where
// RQ_DRIVE_D and RQ_DRIVE_E name one.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace rq {

// Drive numbers 1 to 5 stand for A: to E:.
constexpr int kFirstFixedDrive = 3;
constexpr int kLastFixedDrive = 5;

// "A:" to "E:".
std::string driveText(int drive);
// The folder standing for a fixed drive; empty when it is not mapped.
std::string driveFolder(int drive);
// Free bytes on the drive; 0 for a drive that is not mapped or not there.
uint64_t driveFreeSpace(int drive);

// The drive list items ("Drive C: (fixed) ", 17 characters): every drive
// from C: up to the last one with free space, so a drive between them is
// listed even without any. Empty when none has free space.
std::vector<std::string> installDriveItems();

}  // namespace rq

// What the installer writes: the copied program files, the directory they
// go into, C:\RQ.BAT and the POSIX launcher beside it. Every error throws
// InstallFailure.
#pragma once
#include <string>

namespace rq {

constexpr size_t kCopyBlockBytes = 10000;

// Copies source to target in blocks of 10000 bytes (target created or
// emptied), then gives the target the source's permission bits so the
// installed program keeps its run bit.
void copyInBlocks(const std::string& source, const std::string& target);

// The folder of the install path in the drive's folder: an existing entry
// of that name (found case-insensitively, any kind) or a new directory.
// dirName is as typed; a backslash in it separates folders.
std::string makeInstallFolder(const std::string& driveFolder, const std::string& dirName);

// The four lines of RQ.BAT, each ended by CR LF.
std::string batchFileText(const std::string& driveText, const std::string& dirName);
// A shell script that changes into the install folder and runs the
// program file there (RQ.EXE, or the name it already had on disk).
std::string launcherText(const std::string& installFolder, const std::string& program = "RQ.EXE");

// Creates or empties path and writes the bytes; mode for a new file.
void writeInstalledFile(const std::string& path, const std::string& bytes, unsigned mode);

// True when a typed directory name can stand for a folder inside the
// drive: no "/", no empty, "." or ".." part between backslashes.
bool usableDirectoryName(const std::string& dirName);

}  // namespace rq

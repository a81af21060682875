// The texts of the two start files the installer writes on drive C:.
#pragma once
#include <string>

namespace rq {

// The four lines of RQ.BAT, each ended by CR LF.
std::string BatchFileText(const std::string& driveText, const std::string& dirName);
// RQ.BAT where cmd.exe runs it (Windows): it echoes nothing, starts the
// program in its folder, named as that folder is on disk, and gives the
// user back the folder they were in.
std::string WindowsBatchFileText(const std::string& installFolder, const std::string& program);
// A shell script that changes into the install folder and runs the
// program file there (RQ.EXE, or the name it already had on disk).
std::string LauncherText(const std::string& installFolder, const std::string& program = "RQ.EXE");

}  // namespace rq

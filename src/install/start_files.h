// The texts of the two start files the installer writes on drive C:.
#pragma once
#include <string>

namespace rq {

// The four lines of RQ.BAT, each ended by CR LF.
std::string BatchFileText(const std::string& driveText, const std::string& dirName);
// A shell script that changes into the install folder and runs the
// program file there (RQ.EXE, or the name it already had on disk).
std::string LauncherText(const std::string& installFolder, const std::string& program = "RQ.EXE");

}  // namespace rq

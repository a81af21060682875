#include "install/start_files.h"

namespace rq {

std::string BatchFileText(const std::string& driveText, const std::string& dirName) {
  return "@" + driveText + "\r\n" + "@CD \\" + dirName + "\r\n" + "RQ\r\n" + "C:\r\n";
}

std::string WindowsBatchFileText(const std::string& installFolder, const std::string& program) {
  std::string folder = installFolder;
  for (char& c : folder)
    if (c == '/') c = '\\';
  // PUSHD changes the drive too, and POPD goes back to both.
  return "@ECHO OFF\r\n"
         "PUSHD \"" + folder + "\"\r\n"
         "\"" + program + "\"\r\n"
         "POPD\r\n";
}

std::string LauncherText(const std::string& installFolder, const std::string& program) {
  // Single quotes keep every character of the folder as it is; a single
  // quote inside it is closed, escaped and reopened.
  std::string quoted = "'";
  for (char c : installFolder) {
    if (c == '\'')
      quoted += "'\\''";
    else
      quoted += c;
  }
  quoted += "'";
  return "#!/bin/sh\n"
         "# Starts Rollquill in the folder it was installed into.\n"
         "cd " + quoted + " || exit 1\n"
         "exec ./" + program + " \"$@\"\n";
}

}  // namespace rq

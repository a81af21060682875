// The installer from its title screen to its last wait.
#pragma once
#include <string>

namespace rq {

struct InstallerEnd {
  int exitCode = 0;
  // After exit code 1: "Install failed: OPERATION PATH: REASON", for main
  // to write to standard error once the terminal is restored.
  std::string failure;
};

// Runs the installer on the console's current devices.
InstallerEnd RunInstaller();
// The same with the year the default directory name is made from (the
// system clock's year in RunInstaller()), so a run can be repeated exactly.
InstallerEnd RunInstaller(int currentYear);

}  // namespace rq

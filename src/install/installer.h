// The installer from its title screen to its last wait.
#pragma once
#include <string>

namespace rq {

// Runs the installer on the console's current backend; returns the exit code.
int RunInstaller();
// The same with the year the default directory name is made from (the
// system clock's year in RunInstaller()), so a run can be repeated exactly.
int RunInstaller(int currentYear);

// After RunInstaller returned 1: "Install failed: OPERATION PATH: REASON",
// for main to write to standard error once the terminal is restored.
const std::string& InstallFailureReport();

}  // namespace rq

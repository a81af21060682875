// The installer from its title screen to its last wait.
#pragma once

namespace rq {

// Runs the installer on the console's current backend; returns the exit code.
int RunInstaller();

}  // namespace rq

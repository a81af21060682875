#include "install/installer.h"

namespace rq {

int RunInstaller() { return 0; }

}  // namespace rq

// On Windows the program's terminal is the console window it runs in.
#include "platform/console/terminal.h"

#include <cstdlib>

#include "platform/console/win32/console_backend.h"
#include "platform/console/win32/console_restore.h"

namespace rq {

std::unique_ptr<Terminal> OpenTerminal(std::string& whyNot) {
  const char* noColour = std::getenv("NO_COLOR");
  return ConsoleBackend::open(!(noColour && *noColour), whyNot);
}

void RestoreTerminal() { RestoreConsole(); }

}  // namespace rq

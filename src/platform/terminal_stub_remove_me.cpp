// Placeholder until the ncurses backend lands.
#include "platform/terminal.h"
namespace rq {
std::unique_ptr<Backend> openTerminalBackend(std::string& whyNot) {
  whyNot = "no terminal backend yet";
  return nullptr;
}
}  // namespace rq

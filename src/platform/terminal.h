// The terminal backend on ncursesw: CP437 cells shown as Unicode glyphs
// (plain ASCII without a UTF-8 locale), PC colours, centring in a larger
// terminal, a notice in a smaller one, keys decoded to the program's codes.
#pragma once
#include <memory>
#include <string>

#include "platform/backend.h"

namespace rq {

// Starts the terminal; on failure returns nullptr and says why.
std::unique_ptr<Backend> OpenTerminalBackend(std::string& whyNot);

// Puts the terminal back as it was (modes, cursor, main screen, mouse off)
// without going through curses, so it is safe from a signal handler or a
// terminate handler. Does nothing when no terminal backend is open.
void RestoreTerminal();

}  // namespace rq

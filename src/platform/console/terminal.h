// The program's own terminal: one device that is its display, its input
// and its clock. On Linux a terminal on ncursesw: CP437 cells shown as
// Unicode glyphs (plain ASCII without a UTF-8 locale), PC colours, centring
// in a larger terminal, a notice in a smaller one, keys decoded to the
// program's codes.
#pragma once
#include <memory>
#include <string>

#include "platform/console/clock.h"
#include "platform/console/display.h"
#include "platform/console/input.h"

namespace rq {

class Terminal : public Display, public Input, public Clock {};

// Starts the terminal on standard input and output; on failure returns
// nullptr and says why.
std::unique_ptr<Terminal> OpenTerminal(std::string& whyNot);

// Puts the terminal back as it was (modes, cursor, main screen, mouse off)
// without going through the display, so it is safe from a signal handler
// or a terminate handler. Does nothing when no terminal is open.
void RestoreTerminal();

}  // namespace rq

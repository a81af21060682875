// What putting the terminal back takes, from anywhere, a signal handler
// included: prepared while the terminal opens, since nothing may be built
// inside a handler. It is process-wide for that reason; only the terminal
// backend fills it.
#pragma once
#include <signal.h>
#include <termios.h>

#include <cstddef>

namespace rq {

constexpr const char* kMouseOn = "\033[?1000h\033[?1003h\033[?1006h";
constexpr const char* kMouseOff = "\033[?1006l\033[?1003l\033[?1000l";

struct TerminalRestore {
  volatile sig_atomic_t active = 0;  // RestoreTerminal does something
  int inFd = 0;
  int outFd = 1;
  termios original{};
  bool haveOriginal = false;
  char sequence[512] = {};  // sent before the modes go back
  size_t sequenceLength = 0;
  volatile sig_atomic_t mouseReporting = 0;  // the Ctrl-Z handler turns it off and on
};

TerminalRestore& TheTerminalRestore();

// Adds to the sequence RestoreTerminal sends; a missing capability adds nothing.
void AppendRestoreSequence(const char* s);
// Restores at exit() and at std::terminate too; installed once.
void RestoreAtEveryExit();

}  // namespace rq

/*
 * Writes the prepared bytes, then puts back the saved termios modes. Exit, std::terminate and the
 * signal handlers all end in RestoreTerminal, and the active flag lets only the first of them act.
 */
#include "platform/console/posix/terminal_restore.h"

#include <cstdlib>
#include <cstring>
#include <exception>

#include "platform/console/terminal.h"
#include "platform/files/write_all.h"

namespace rq {

namespace {

TerminalRestore restoreState;

void RestoreAtExit() { RestoreTerminal(); }

std::terminate_handler previousTerminate = nullptr;
void RestoreOnTerminate() {
  RestoreTerminal();
  if (previousTerminate) previousTerminate();
  std::abort();
}

}  // namespace

TerminalRestore& TheTerminalRestore() { return restoreState; }

void AppendRestoreSequence(const char* s) {
  if (!s || s == reinterpret_cast<const char*>(-1)) return;
  size_t n = std::strlen(s);
  // A sequence that does not fit is dropped whole, never cut: with 500 bytes held, 11 more go in
  // but 12 do not.
  if (restoreState.sequenceLength + n >= sizeof restoreState.sequence) return;
  std::memcpy(restoreState.sequence + restoreState.sequenceLength, s, n);
  restoreState.sequenceLength += n;
}

void RestoreAtEveryExit() {
  static bool installed = false;
  // A second set_terminate would return RestoreOnTerminate as the previous handler, which would
  // then call itself without end.
  if (installed) return;
  installed = true;
  std::atexit(RestoreAtExit);
  previousTerminate = std::set_terminate(RestoreOnTerminate);
}

void RestoreTerminal() {
  if (!restoreState.active) return;
  // Cleared before the write, so a signal arriving during it does not start a second restore.
  restoreState.active = 0;
  // On the way out a terminal that takes nothing more has nothing to be told.
  (void)WriteAll(restoreState.outFd, restoreState.sequence, restoreState.sequenceLength);
  if (restoreState.haveOriginal) ::tcsetattr(restoreState.inFd, TCSANOW, &restoreState.original);
}

}  // namespace rq

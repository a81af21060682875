#include "platform/console/posix/terminal_signals.h"

#include <signal.h>

#include <cstring>

#include "platform/console/terminal.h"
#include "platform/console/posix/terminal_restore.h"
#include "platform/files/write_all.h"

namespace rq {

namespace {

// Every signal but these ends the process by default: they are ignored,
// continue or stop it. SIGKILL and SIGSTOP take no handler, and glibc keeps
// the first real-time signals for itself; sigaction refuses those.
bool EndsTheProcess(int sig) {
  switch (sig) {
    case SIGCHLD:
    case SIGCONT:
    case SIGURG:
    case SIGWINCH:
    case SIGSTOP:
    case SIGTSTP:
    case SIGTTIN:
    case SIGTTOU:
      return false;
    default:
      return true;
  }
}

// Faults of the program itself go on to what was there before once the
// terminal is back (the default action, so a core dump still shows where;
// or a sanitizer's report). Every other ending signal asks the program to
// end: it exits with 128 + the number, as a shell reports it.
bool IsFault(int sig) {
  switch (sig) {
    case SIGSEGV:
    case SIGABRT:
    case SIGBUS:
    case SIGFPE:
    case SIGILL:
    case SIGSYS:
    case SIGTRAP:
      return true;
    default:
      return false;
  }
}

constexpr int kLastSignal = NSIG - 1;  // SIGRTMAX on Linux

struct sigaction previous[NSIG];
bool caught[NSIG];
struct sigaction previousStop;  // curses' own Ctrl-Z handler
bool stopWrapped = false;
void (*resizeHandler)() = nullptr;
// A stack for the fault handler, so a stack overflow still restores.
alignas(16) char faultStack[64 * 1024];

void OnEndSignal(int sig) {
  RestoreTerminal();
  ::_exit(128 + sig);
}

void OnFaultSignal(int sig) {
  RestoreTerminal();
  ::sigaction(sig, &previous[sig], nullptr);
  // Blocked until this handler returns, then taken by the action put back;
  // a fault that raised nothing simply happens again on return.
  ::raise(sig);
}

void OnResizeSignal(int) {
  if (resizeHandler) resizeHandler();
}

// Ctrl-Z: curses leaves the screen, stops and redraws at fg; the mouse
// reporting it does not know of goes off for that time.
void OnStopSignal(int sig) {
  const TerminalRestore& r = TheTerminalRestore();
  // A signal handler has nobody to tell of a failed write.
  if (r.mouseReporting) (void)WriteAll(r.outFd, kMouseOff, std::strlen(kMouseOff));
  if (previousStop.sa_handler != SIG_DFL && previousStop.sa_handler != SIG_IGN)
    previousStop.sa_handler(sig);
  if (r.mouseReporting) (void)WriteAll(r.outFd, kMouseOn, std::strlen(kMouseOn));
}

}  // namespace

void CatchSignals(void (*onResize)()) {
  stack_t st{};
  st.ss_sp = faultStack;
  st.ss_size = sizeof faultStack;
  ::sigaltstack(&st, nullptr);

  for (int sig = 1; sig <= kLastSignal; ++sig) {
    if (!EndsTheProcess(sig)) continue;
    struct sigaction sa{};
    sigemptyset(&sa.sa_mask);
    if (IsFault(sig)) {
      sa.sa_handler = OnFaultSignal;
      sa.sa_flags = SA_ONSTACK;
    } else {
      sa.sa_handler = OnEndSignal;
    }
    caught[sig] = ::sigaction(sig, &sa, &previous[sig]) == 0;
  }

  resizeHandler = onResize;
  struct sigaction sa{};
  sigemptyset(&sa.sa_mask);
  sa.sa_handler = OnResizeSignal;
  sa.sa_flags = SA_RESTART;
  ::sigaction(SIGWINCH, &sa, &previous[SIGWINCH]);
  caught[SIGWINCH] = true;
}

void WrapStopSignal() {
  struct sigaction now{};
  ::sigaction(SIGTSTP, nullptr, &now);
  if (now.sa_handler == SIG_DFL || now.sa_handler == SIG_IGN) return;
  previousStop = now;
  struct sigaction sa = now;
  sa.sa_handler = OnStopSignal;
  ::sigaction(SIGTSTP, &sa, nullptr);
  stopWrapped = true;
}

void ReleaseSignals() {
  for (int sig = 1; sig <= kLastSignal; ++sig) {
    if (caught[sig]) ::sigaction(sig, &previous[sig], nullptr);
    caught[sig] = false;
  }
  resizeHandler = nullptr;
  if (stopWrapped) ::sigaction(SIGTSTP, &previousStop, nullptr);
  stopWrapped = false;
}

}  // namespace rq

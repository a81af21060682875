/*
 * Gives the console back when the program ends through one of the hooked ways: a control event, a
 * crash, std::terminate or normal exit. PrepareConsoleRestore stores what to put back and installs
 * the hooks; each of them calls RestoreConsole, where the active flag lets one call do the work.
 */
#include "platform/console/win32/console_restore.h"

#include <windows.h>

#include <atomic>
#include <cstdlib>
#include <exception>

namespace rq {

namespace {

struct RestoreState {
  std::atomic<bool> active{false};
  HANDLE previous = nullptr;
  HANDLE in = nullptr;
  DWORD inMode = 0;
};
RestoreState restoreState;

BOOL WINAPI OnConsoleControl(DWORD type) {
  RestoreConsole();
  ExitProcess(type == CTRL_C_EVENT || type == CTRL_BREAK_EVENT ? kConsoleInterruptExit
                                                               : kConsoleClosedExit);
  return TRUE;
}

LPTOP_LEVEL_EXCEPTION_FILTER previousFilter = nullptr;
LONG WINAPI OnCrash(EXCEPTION_POINTERS* info) {
  RestoreConsole();
  return previousFilter ? previousFilter(info) : EXCEPTION_CONTINUE_SEARCH;
}

std::terminate_handler previousTerminate = nullptr;
void RestoreOnTerminate() {
  RestoreConsole();
  if (previousTerminate) previousTerminate();
  std::abort();
}

void RestoreAtExit() { RestoreConsole(); }

}  // namespace

void PrepareConsoleRestore(void* previous, void* in, unsigned long inMode) {
  restoreState.previous = previous;
  restoreState.in = in;
  restoreState.inMode = inMode;
  // Set after the three fields, so a handler on another thread that sees true also finds them
  // filled in.
  restoreState.active = true;
  static bool hooksInstalled = false;
  // Installing twice would store OnCrash as its own previousFilter, and a crash would then call it
  // without end.
  if (!hooksInstalled) {
    hooksInstalled = true;
    SetConsoleCtrlHandler(OnConsoleControl, TRUE);
    previousFilter = SetUnhandledExceptionFilter(OnCrash);
    previousTerminate = std::set_terminate(RestoreOnTerminate);
    std::atexit(RestoreAtExit);
  }
}

void RestoreConsole() {
  if (!restoreState.active.exchange(false)) return;
  SetConsoleActiveScreenBuffer(restoreState.previous);
  SetConsoleMode(restoreState.in, restoreState.inMode);
}

}  // namespace rq

// Giving the user's console back: the screen buffer that was active and
// the input mode from before the program took them. Prepared while the
// backend opens, so that Ctrl-C, Ctrl-Break, closing the window, a crash
// or std::terminate can put them back from any thread without building
// anything.
#pragma once

namespace rq {

// The exit codes of a program ended from the console: Ctrl-C and
// Ctrl-Break as a shell reports an interrupt, a closed window (or logoff,
// shutdown) as a hang-up.
constexpr int kConsoleInterruptExit = 130;
constexpr int kConsoleClosedExit = 129;

// previous: the buffer to make active again; in: the input handle and its
// mode to set again. Installs the control handler and the crash hooks once.
void PrepareConsoleRestore(void* previous, void* in, unsigned long inMode);

// Puts the buffer and the mode back; does nothing the second time or
// before PrepareConsoleRestore.
void RestoreConsole();

}  // namespace rq

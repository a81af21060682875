// The terminal's signal handlers. Every signal whose default action ends
// the process restores the terminal first; SIGWINCH calls onResize; curses'
// own Ctrl-Z handler is wrapped so mouse reporting goes off while stopped.
#pragma once
namespace rq {

// Pre: before curses starts, so curses leaves these signals alone.
void CatchSignals(void (*onResize)());
// Pre: after curses has started and put in its Ctrl-Z handler.
void WrapStopSignal();
// Puts back every handler that was there before.
void ReleaseSignals();

}  // namespace rq

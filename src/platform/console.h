// The one screen and the one backend of the running program. Everything
// above the platform layer draws into console().screen and waits through
// the functions here, so any backend can stand behind it.
#pragma once
#include <memory>

#include "platform/backend.h"
#include "platform/screen.h"

namespace rq {

struct Console {
  Screen screen;
  Backend* backend = nullptr;
};

Console& TheConsole();
// Installs a backend for the rest of the run (tests install a headless one).
void SetBackend(Backend* backend);

inline Screen& TheScreen() { return TheConsole().screen; }

// Keys, waits and tones, all through the current backend.
int ReadKey();
bool KeyWaiting();
void DiscardTypeahead();
void PauseMs(int ms);
void Tone(int hz, int ms);
int64_t NowMs();
bool MonochromeDisplay();

// Lets the backend repaint if it wants to (it may hold back to its frame rate).
void Present();
// Sends the screen as drawn so far; called before anything that may block
// for longer than a frame (a printer, a print queue, a file copy, a flush to
// disk), so a "Please Wait" box is seen while the work behind it is slow.
void FlushScreen();

}  // namespace rq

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

Console& console();
// Installs a backend for the rest of the run (tests install a headless one).
void setBackend(Backend* backend);

inline Screen& screen() { return console().screen; }

// Keys, waits and tones, all through the current backend.
int readKey();
bool keyWaiting();
void discardTypeahead();
void pauseMs(int ms);
void tone(int hz, int ms);
int64_t nowMs();
bool monochromeDisplay();
// Called before every wait for a key (the printer ends its job there).
void setBeforeKeyWait(void (*hook)());

// Lets the backend repaint if it wants to (it may hold back to its frame rate).
void present();
// Sends the screen as drawn so far; called before anything that may block
// for longer than a frame (a printer, a print queue, a file copy, a flush to
// disk), so a "Please Wait" box is seen while the work behind it is slow.
void flushScreen();

}  // namespace rq

// The one screen of the running program and the devices behind it. Every
// layer above platform/ draws into TheScreen() and waits through the
// functions here, so any display, input and clock can stand behind it.
#pragma once
#include <cstdint>
#include <string>
#include <thread>

#include "platform/console/clock.h"
#include "platform/console/display.h"
#include "platform/console/input.h"
#include "platform/console/screen.h"

namespace rq {

struct Console {
  Screen screen;
  Display* display = nullptr;
  Input* input = nullptr;
  Clock* clock = nullptr;
  int presentsHeld = 0;  // see PresentsHeld
  // The thread that installed the devices: the only one that may send the
  // screen (a save committed on a worker thread must not).
  std::thread::id owner;
  // The line the next key read shows (see ShowAtNextKey); empty: none.
  struct AtNextKey {
    int col = 1, row = 1;
    std::string text;
    uint8_t attr = 0;
  } atNextKey;
};

Console& TheConsole();
// Installs the devices for the rest of the run (tests install headless
// ones); nullptr for all three takes them away again.
void SetDevices(Display* display, Input* input, Clock* clock);
// For a device that is all three at once (the terminal, the headless one).
template <class Device>
void SetDevices(Device& device) {
  SetDevices(&device, &device, &device);
}

inline Screen& TheScreen() { return TheConsole().screen; }

// Keys, waits and tones. ReadKey, PauseMs and Tone send the screen first.
int ReadKey();
// A line the next ReadKey writes over the screen as it stands by then, and
// puts back what was under it once the key is read: word of what was done
// that costs no key and lets nothing wait.
void ShowAtNextKey(int col, int row, const std::string& text, uint8_t attr);
bool KeyWaiting();
void DiscardTypeahead();
void PauseMs(int ms);
void Tone(int hz, int ms);
int64_t NowMs();
bool MonochromeDisplay();

// Lets the display repaint if it wants to (it may hold back to its frame rate).
void Present();
// While one stands Present() sends nothing; FlushScreen and the waits still
// do. A loop over many files shows its progress with FlushScreen at steps
// of its own, so what reaches the terminal grows neither with the number
// of files nor with the time they take.
class PresentsHeld {
 public:
  PresentsHeld() { ++TheConsole().presentsHeld; }
  ~PresentsHeld() { --TheConsole().presentsHeld; }
  PresentsHeld(const PresentsHeld&) = delete;
  PresentsHeld& operator=(const PresentsHeld&) = delete;
};
// Sends the screen as drawn so far; called before anything that may block
// for longer than a frame (a printer, a print queue, a file copy, a flush to
// disk), so a "Please Wait" box is seen while the work behind it is slow.
// On any thread but the one that installed the devices it sends nothing:
// the screen and the display are that thread's alone.
void FlushScreen();

}  // namespace rq

/*
 * Forwards keys, waits, tones and repaints to the devices in one shared Console. SetDevices must
 * come before the calls that need a device; FlushScreen alone does nothing without a display.
 */
#include "platform/console.h"

namespace rq {

Console& TheConsole() {
  static Console c;
  return c;
}

// Only the pointers are kept, so the devices must outlive their use here.
void SetDevices(Display* display, Input* input, Clock* clock) {
  Console& c = TheConsole();
  c.display = display;
  c.input = input;
  c.clock = clock;
}

int ReadKey() {
  return TheConsole().input->readKey(TheConsole().screen);
}
bool KeyWaiting() { return TheConsole().input->keyWaiting(); }
void DiscardTypeahead() { TheConsole().input->discardTypeahead(); }
void PauseMs(int ms) {
  FlushScreen();
  TheConsole().clock->pause(ms);
}
void Tone(int hz, int ms) {
  FlushScreen();
  TheConsole().display->tone(hz, ms);
}
int64_t NowMs() { return TheConsole().clock->nowMs(); }
bool MonochromeDisplay() { return TheConsole().display->monochrome(); }
void Present() {
  // A count lets holds nest: with two alive it is 2, and repaints resume at 0.
  if (TheConsole().presentsHeld == 0) TheConsole().display->present(TheConsole().screen);
}
void FlushScreen() {
  // Tools that write files run without a screen.
  if (TheConsole().display) TheConsole().display->flush(TheConsole().screen);
}

}  // namespace rq

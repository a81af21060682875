#include "platform/console.h"

namespace rq {

Console& TheConsole() {
  static Console c;
  return c;
}

void SetBackend(Backend* backend) { TheConsole().backend = backend; }

int ReadKey() {
  return TheConsole().backend->readKey(TheConsole().screen);
}
bool KeyWaiting() { return TheConsole().backend->keyWaiting(); }
void DiscardTypeahead() { TheConsole().backend->discardTypeahead(); }
void PauseMs(int ms) { TheConsole().backend->pause(TheConsole().screen, ms); }
void Tone(int hz, int ms) { TheConsole().backend->tone(TheConsole().screen, hz, ms); }
int64_t NowMs() { return TheConsole().backend->nowMs(); }
bool MonochromeDisplay() { return TheConsole().backend->monochrome(); }
void Present() { TheConsole().backend->present(TheConsole().screen); }
void FlushScreen() {
  // Tools that write files run without a screen.
  if (TheConsole().backend) TheConsole().backend->flush(TheConsole().screen);
}

}  // namespace rq

#include "platform/console.h"

namespace rq {

Console& console() {
  static Console c;
  return c;
}

void setBackend(Backend* backend) { console().backend = backend; }

namespace {
void (*beforeKeyWait)() = nullptr;
}  // namespace

void setBeforeKeyWait(void (*hook)()) { beforeKeyWait = hook; }

int readKey() {
  if (beforeKeyWait) beforeKeyWait();
  return console().backend->readKey(console().screen);
}
bool keyWaiting() { return console().backend->keyWaiting(); }
void discardTypeahead() { console().backend->discardTypeahead(); }
void pauseMs(int ms) { console().backend->pause(console().screen, ms); }
void tone(int hz, int ms) { console().backend->tone(console().screen, hz, ms); }
int64_t nowMs() { return console().backend->nowMs(); }
bool monochromeDisplay() { return console().backend->monochrome(); }
void present() { console().backend->present(console().screen); }
void flushScreen() {
  // Tools that write files run without a screen.
  if (console().backend) console().backend->flush(console().screen);
}

}  // namespace rq

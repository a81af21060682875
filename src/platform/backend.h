// What the program needs from a device: show the screen, read keys, wait,
// sound tones. The terminal backend talks to a real terminal; the headless
// backend serves tests from a key list and a virtual clock.
#pragma once
#include <cstdint>

#include "platform/screen.h"

namespace rq {

class Backend {
 public:
  virtual ~Backend() = default;

  // Screen contents changed; a backend may delay the repaint (frame cap).
  virtual void present(const Screen& screen) = 0;
  // Blocks for the next key (flushing the screen first).
  virtual int readKey(const Screen& screen) = 0;
  // True when a key is waiting; never blocks.
  virtual bool keyWaiting() = 0;
  // Drops keys typed ahead.
  virtual void discardTypeahead() = 0;
  // Sends what has been drawn now, whatever the frame rate: the program is
  // about to do something that may block.
  virtual void flush(const Screen& screen) = 0;
  // Waits ms milliseconds (flushing the screen first).
  virtual void pause(const Screen& screen, int ms) = 0;
  // A tone of hz for ms milliseconds (blocks for its length).
  virtual void tone(const Screen& screen, int hz, int ms) = 0;
  // Milliseconds since an arbitrary start.
  virtual int64_t nowMs() = 0;
  // A display without colours (the weekly grid's highlight, the installer's
  // colour file choice).
  virtual bool monochrome() const = 0;
  // Puts the device back as it was before the program started.
  virtual void shutdown() {}
};

}  // namespace rq

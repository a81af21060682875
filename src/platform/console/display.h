// Where the screen is shown: the terminal, the Windows console, or a test's
// memory. The program draws into its Screen; a display only puts that on
// the device, and may hold a repaint back to its frame rate.
#pragma once

#include "platform/console/screen.h"

namespace rq {

class Display {
 public:
  virtual ~Display() = default;

  // Screen contents changed; the display may delay the repaint (frame cap).
  virtual void present(const Screen& screen) = 0;
  // Sends what has been drawn now, whatever the frame rate: the program is
  // about to do something that may block.
  virtual void flush(const Screen& screen) = 0;
  // A tone of hz for ms milliseconds; blocks for its length.
  virtual void tone(int hz, int ms) = 0;
  // A display without colours (the weekly grid's highlight, the installer's
  // colour file choice).
  virtual bool monochrome() const = 0;
  // Puts the device back as it was before the program started.
  virtual void shutdown() {}
};

}  // namespace rq

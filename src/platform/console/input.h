// Where keys come from: the terminal, the Windows console, or a test's key
// list. Keys are the program's codes (platform/console/keys.h).
#pragma once

#include "platform/console/screen.h"

namespace rq {

class Input {
 public:
  virtual ~Input() = default;

  // Blocks for the next key. The screen is the one to keep shown while
  // waiting: a device that changes size meanwhile draws it again.
  virtual int readKey(const Screen& screen) = 0;
  // True when a key is waiting; never blocks.
  virtual bool keyWaiting() = 0;
  // Drops keys typed ahead.
  virtual void discardTypeahead() = 0;
};

}  // namespace rq

// The Windows console's input records as the program's key codes (keys.h):
// the console's key events, plain values so they can be tested anywhere,
// and its mouse events with the same meaning as on a terminal (left button
// Enter, right button Esc, movement the arrow in its direction).
#pragma once
#include <cstdint>
#include <vector>

namespace rq {

// The fields of a console key event the program looks at.
struct ConsoleKeyEvent {
  bool down = true;
  uint16_t virtualKey = 0;
  uint16_t scanCode = 0;
  char16_t unicode = 0;
  uint32_t controlState = 0;  // the console's ..._PRESSED bits
};

// The key a key event types, or -1 when it is none (a key let go, a shift
// key alone, a character code page 437 cannot hold gives key::Untypable).
int KeyOfConsoleEvent(const ConsoleKeyEvent& event);

// The mouse as keys: remembers where it was, to turn movement into arrows.
class ConsoleMouse {
 public:
  // buttons: the console's button state; moved: a movement event.
  std::vector<int> keysOf(int col, int row, uint32_t buttons, bool moved, bool wheel,
                          bool wheelUp);

 private:
  int col_ = -1, row_ = -1;
  uint32_t buttons_ = 0;
};

}  // namespace rq

#include "platform/console/win32/console_keys.h"

#include <windows.h>

#include "platform/console/cp437.h"
#include "platform/console/keys.h"

namespace rq {

namespace {

// Keys with no character, by virtual key code; -1 for none of ours.
int ExtendedKey(uint16_t vk) {
  switch (vk) {
    case VK_UP: return key::Up;
    case VK_DOWN: return key::Down;
    case VK_LEFT: return key::Left;
    case VK_RIGHT: return key::Right;
    case VK_HOME: return key::Home;
    case VK_END: return key::End;
    case VK_PRIOR: return key::PgUp;
    case VK_NEXT: return key::PgDn;
    case VK_INSERT: return key::Ins;
    case VK_DELETE: return key::Del;
    default:
      if (vk >= VK_F1 && vk <= VK_F10) return key::F1 + (vk - VK_F1);
      return -1;
  }
}

bool IsLetterKey(uint16_t vk) { return vk >= 'A' && vk <= 'Z'; }

}  // namespace

int KeyOfConsoleEvent(const ConsoleKeyEvent& e) {
  if (!e.down) return -1;
  const int extended = ExtendedKey(e.virtualKey);
  if (extended >= 0) return extended;
  const bool alt = (e.controlState & (LEFT_ALT_PRESSED | RIGHT_ALT_PRESSED)) != 0;
  const bool ctrl = (e.controlState & (LEFT_CTRL_PRESSED | RIGHT_CTRL_PRESSED)) != 0;
  // AltGr reports as Ctrl + Alt and types a character; Alt alone with a
  // letter is the PC's Alt key, its scan code + 128.
  if (alt && !ctrl && IsLetterKey(e.virtualKey)) return (e.scanCode & 0x7F) + 128;
  if (e.virtualKey == VK_TAB && (e.controlState & SHIFT_PRESSED)) return key::ShiftTab;
  // Some consoles (Wine's among them) report these keys without their
  // character.
  switch (e.virtualKey) {
    case VK_ESCAPE: return key::Esc;
    case VK_RETURN: return key::Enter;
    case VK_BACK: return key::Backspace;
    case VK_TAB: return key::Tab;
    default: break;
  }
  const char16_t c = e.unicode;
  if (c == 0) return -1;  // a shift key alone, or a key that types nothing
  if (c < 128) return c == 127 ? key::Backspace : static_cast<int>(c);
  // A lone surrogate half is no character of the code page.
  if (c >= 0xD800 && c <= 0xDFFF) return key::Untypable;
  const int byte = Cp437FromUnicode(c);
  return byte < 0 ? key::Untypable : key::Cp437Char(byte);
}

std::vector<int> ConsoleMouse::keysOf(int col, int row, uint32_t buttons, bool moved, bool wheel,
                                      bool wheelUp) {
  std::vector<int> keys;
  if (wheel) {
    keys.push_back(wheelUp ? key::Up : key::Down);
    return keys;
  }
  if (moved) {
    if (col_ >= 0) {
      if (row < row_) keys.push_back(key::Up);
      if (row > row_) keys.push_back(key::Down);
      if (col < col_) keys.push_back(key::Left);
      if (col > col_) keys.push_back(key::Right);
    }
  } else {
    // A press is a button that was up before; its release is no key.
    const uint32_t pressed = buttons & ~buttons_;
    if (pressed & FROM_LEFT_1ST_BUTTON_PRESSED) keys.push_back(key::Enter);
    if (pressed & RIGHTMOST_BUTTON_PRESSED) keys.push_back(key::Esc);
  }
  buttons_ = buttons;
  col_ = col;
  row_ = row;
  return keys;
}

}  // namespace rq

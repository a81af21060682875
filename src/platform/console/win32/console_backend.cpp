#include "platform/console/win32/console_backend.h"

#include <windows.h>

#include <algorithm>
#include <vector>

#include "platform/console/cp437.h"
#include "platform/console/screen_diff.h"
#include "platform/console/win32/console_restore.h"

namespace rq {

namespace {

// While waiting for a key the window's size is looked at this often: the
// classic console reports no event when its window shrinks over a larger
// buffer.
constexpr DWORD kSizeCheckMs = 250;

// Brightness order of the PC colours, for a display without colours.
int Brightness(int pc) {
  constexpr int kDark[8] = {0, 1, 4, 5, 2, 3, 6, 7};
  return kDark[pc & 7] + ((pc & 8) ? 8 : 0);
}

int64_t SteadyMs() { return static_cast<int64_t>(GetTickCount64()); }

}  // namespace

std::unique_ptr<ConsoleBackend> ConsoleBackend::open(bool colourAllowed, std::string& whyNot) {
  HANDLE in = GetStdHandle(STD_INPUT_HANDLE);
  DWORD inMode = 0;
  if (in == INVALID_HANDLE_VALUE || !in || !GetConsoleMode(in, &inMode)) {
    whyNot = "needs a console (standard input must be a console window)";
    return nullptr;
  }
  // The buffer the user sees now, whatever standard output points at.
  HANDLE previous = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                                FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                                nullptr);
  if (previous == INVALID_HANDLE_VALUE) {
    whyNot = "needs a console (no console window to draw in)";
    return nullptr;
  }
  HANDLE buffer = CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE,
                                            FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                            CONSOLE_TEXTMODE_BUFFER, nullptr);
  if (buffer == INVALID_HANDLE_VALUE) {
    CloseHandle(previous);
    whyNot = "cannot make a console screen buffer";
    return nullptr;
  }
  std::unique_ptr<ConsoleBackend> b(new ConsoleBackend());
  b->in_ = in;
  b->buffer_ = buffer;
  b->colour_ = colourAllowed;

  // The buffer as large as the window, so no scroll bar moves the screen.
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (GetConsoleScreenBufferInfo(previous, &info)) {
    COORD size{static_cast<SHORT>(info.srWindow.Right - info.srWindow.Left + 1),
               static_cast<SHORT>(info.srWindow.Bottom - info.srWindow.Top + 1)};
    SetConsoleScreenBufferSize(buffer, size);
  }
  PrepareConsoleRestore(previous, in, inMode);
  if (!SetConsoleActiveScreenBuffer(buffer)) {
    whyNot = "cannot show a console screen buffer";
    RestoreConsole();
    CloseHandle(buffer);
    b->buffer_ = nullptr;
    return nullptr;
  }
  // Keys, the mouse and size changes as input records; Ctrl-C and
  // Ctrl-Break still end the program (through the control handler), and
  // quick edit is off so the mouse reaches the program.
  SetConsoleMode(in, ENABLE_PROCESSED_INPUT | ENABLE_WINDOW_INPUT | ENABLE_MOUSE_INPUT |
                         ENABLE_EXTENDED_FLAGS);
  b->open_ = true;
  b->measure();
  return b;
}

ConsoleBackend::~ConsoleBackend() { shutdown(); }

void ConsoleBackend::shutdown() {
  if (!open_) return;
  open_ = false;
  RestoreConsole();
  if (buffer_) CloseHandle(buffer_);
  buffer_ = nullptr;
}

int64_t ConsoleBackend::nowMs() { return SteadyMs(); }

// The window's size and where the 80 x 25 stands in it: centred in a larger
// window. A change of any of them means the console's contents are unknown.
void ConsoleBackend::measure() {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (!GetConsoleScreenBufferInfo(buffer_, &info)) return;
  const int cols = info.srWindow.Right - info.srWindow.Left + 1;
  const int rows = info.srWindow.Bottom - info.srWindow.Top + 1;
  const int left = info.srWindow.Left + std::max(0, (cols - kScreenCols) / 2);
  const int top = info.srWindow.Top + std::max(0, (rows - kScreenRows) / 2);
  if (cols != cols_ || rows != rows_ || left != left_ || top != top_) {
    cols_ = cols;
    rows_ = rows;
    left_ = left;
    top_ = top;
    sender_.forget();
  }
}

// The console attribute of a cell: the PC attribute byte is the console's
// own (blue 1, green 2, red 4, intensity 8; the same again for the
// background), bit 7 the bright background.
uint16_t ConsoleBackend::shownAttribute(const Cell& cell) const {
  uint16_t a = cell.attr;
  if (!colour_) {
    const int fg = cell.attr & 0x0F, bg = (cell.attr >> 4) & 0x0F;
    if (Brightness(bg) > Brightness(fg))
      a = 0x70;
    else
      a = (fg & 8) ? 0x0F : 0x07;
  }
  if (cell.marks & kUnderline) a |= COMMON_LVB_UNDERSCORE;
  return a;
}

void ConsoleBackend::showNotice(const std::string& text) {
  clearAll();
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (GetConsoleScreenBufferInfo(buffer_, &info)) {
    DWORD done = 0;
    std::wstring wide(text.begin(), text.end());
    COORD at{static_cast<SHORT>(info.srWindow.Left + (cols_ - static_cast<int>(text.size())) / 2),
             static_cast<SHORT>(info.srWindow.Top + rows_ / 2)};
    WriteConsoleOutputCharacterW(buffer_, wide.data(), static_cast<DWORD>(wide.size()), at, &done);
  }
  CONSOLE_CURSOR_INFO cursor{25, FALSE};
  SetConsoleCursorInfo(buffer_, &cursor);
}

// A fresh or resized window: the whole buffer around the screen blanked.
void ConsoleBackend::clearAll() {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (GetConsoleScreenBufferInfo(buffer_, &info)) {
    DWORD n = static_cast<DWORD>(info.dwSize.X) * static_cast<DWORD>(info.dwSize.Y);
    DWORD done = 0;
    FillConsoleOutputCharacterW(buffer_, L' ', n, COORD{0, 0}, &done);
    FillConsoleOutputAttribute(buffer_, 0x07, n, COORD{0, 0}, &done);
  }
}

void ConsoleBackend::drawRun(const CellRun& run, const Cell* cells) {
  std::vector<CHAR_INFO> line(static_cast<size_t>(run.length));
  for (int i = 0; i < run.length; ++i) {
    const Cell& cell = cells[i];
    line[static_cast<size_t>(i)].Char.UnicodeChar =
        cell.ch == 0 ? L' ' : static_cast<WCHAR>(kCp437ToUnicode[cell.ch]);
    line[static_cast<size_t>(i)].Attributes = shownAttribute(cell);
  }
  SMALL_RECT area{static_cast<SHORT>(left_ + run.col - 1), static_cast<SHORT>(top_ + run.row - 1),
                  static_cast<SHORT>(left_ + run.col - 1 + run.length - 1),
                  static_cast<SHORT>(top_ + run.row - 1)};
  WriteConsoleOutputW(buffer_, line.data(), COORD{static_cast<SHORT>(run.length), 1}, COORD{0, 0},
                      &area);
}

// Drawing leaves the console's cursor where it was: only a change is sent.
void ConsoleBackend::placeCursor(CursorShape shape, int col, int row, bool moved) {
  if (!moved) return;
  const bool hidden = shape == CursorShape::Hidden;
  CONSOLE_CURSOR_INFO cursor{25, hidden ? FALSE : TRUE};
  SetConsoleCursorInfo(buffer_, &cursor);
  if (!hidden)
    SetConsoleCursorPosition(buffer_, COORD{static_cast<SHORT>(left_ + col - 1), static_cast<SHORT>(top_ + row - 1)});
}

void ConsoleBackend::flush(const Screen& screen) {
  if (!open_) return;
  measure();
  send(screen);
}

// The console went away (its window closed under us): nobody is left to
// answer, so the program ends as it does when the window is closed.
void ConsoleBackend::hangUp() {
  shutdown();
  ExitProcess(kConsoleClosedExit);
}

// Waits up to timeoutMs (INFINITE: no limit) for input records and turns
// every one that came into keys.
void ConsoleBackend::readInput(unsigned timeoutMs) {
  DWORD w = WaitForSingleObject(in_, timeoutMs);
  if (w == WAIT_TIMEOUT) return;
  if (w != WAIT_OBJECT_0) hangUp();
  INPUT_RECORD records[64];
  DWORD got = 0;
  if (!ReadConsoleInputW(in_, records, 64, &got)) hangUp();
  for (DWORD i = 0; i < got; ++i) {
    const INPUT_RECORD& r = records[i];
    if (r.EventType == KEY_EVENT) {
      const KEY_EVENT_RECORD& k = r.Event.KeyEvent;
      ConsoleKeyEvent e;
      e.down = k.bKeyDown != FALSE;
      e.virtualKey = k.wVirtualKeyCode;
      e.scanCode = k.wVirtualScanCode;
      e.unicode = static_cast<char16_t>(k.uChar.UnicodeChar);
      e.controlState = k.dwControlKeyState;
      const int code = KeyOfConsoleEvent(e);
      if (code >= 0)
        for (WORD n = 0; n < std::max<WORD>(k.wRepeatCount, 1); ++n) keys_.push_back(code);
    } else if (r.EventType == MOUSE_EVENT) {
      const MOUSE_EVENT_RECORD& m = r.Event.MouseEvent;
      const bool wheel = (m.dwEventFlags & MOUSE_WHEELED) != 0;
      const bool wheelUp = static_cast<SHORT>(HIWORD(m.dwButtonState)) > 0;
      for (int code : mouse_.keysOf(m.dwMousePosition.X - left_, m.dwMousePosition.Y - top_,
                                    m.dwButtonState & 0xFFFF,
                                    (m.dwEventFlags & MOUSE_MOVED) != 0, wheel, wheelUp))
        keys_.push_back(code);
    } else if (r.EventType == WINDOW_BUFFER_SIZE_EVENT) {
      measure();
    }
  }
}

int ConsoleBackend::readKey(const Screen& screen) {
  flush(screen);
  for (;;) {
    while (!keys_.empty()) {
      int k = keys_.front();
      keys_.pop_front();
      if (!sender_.noticeShown()) return k;  // keys do nothing while the screen does not fit
    }
    readInput(kSizeCheckMs);
    flush(screen);  // after a resize: redrawn, or the notice
  }
}

bool ConsoleBackend::keyWaiting() {
  readInput(0);
  return !keys_.empty();
}

void ConsoleBackend::discardTypeahead() {
  FlushConsoleInputBuffer(in_);
  keys_.clear();
}

void ConsoleBackend::pause(int ms) {
  if (ms > 0) Sleep(static_cast<DWORD>(ms));
}

void ConsoleBackend::tone(int hz, int ms) {
  // Beep plays the tone for its length; where there is no sound device it
  // fails at once, and the tone still takes its time.
  const int64_t start = nowMs();
  if (!Beep(static_cast<DWORD>(std::clamp(hz, 37, 32767)), static_cast<DWORD>(std::max(ms, 0))) ||
      nowMs() - start < ms / 2)
    if (ms > 0) Sleep(static_cast<DWORD>(ms));
}

}  // namespace rq

// The Windows console backend: the 80 x 25 cells drawn with
// WriteConsoleOutputW on a screen buffer of the program's own (the user's
// buffer is given back at the end, as the alternate screen is on a
// terminal), keys and the mouse from ReadConsoleInputW. What is written
// and when is the screen sender's (screen_sender.h), as on a terminal.
#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "platform/console/screen.h"
#include "platform/console/sender_terminal.h"
#include "platform/console/win32/console_keys.h"

namespace rq {

class ConsoleBackend : public SenderTerminal {
 public:
  // Takes the console of this process; nullptr with a reason when it has
  // none (input or output redirected).
  static std::unique_ptr<ConsoleBackend> open(bool colourAllowed, std::string& whyNot);
  ~ConsoleBackend() override;

  int readKey(const Screen& screen) override;
  bool keyWaiting() override;
  void discardTypeahead() override;
  void flush(const Screen& screen) override;
  void pause(int ms) override;
  void tone(int hz, int ms) override;
  int64_t nowMs() override;
  bool monochrome() const override { return !colour_; }
  void shutdown() override;

 private:
  ConsoleBackend() = default;
  void measure();
  // What the screen sender draws with: the console's output functions.
  void showNotice(const std::string& text) override;
  void clearAll() override;
  void drawRun(const CellRun& run, const Cell* cells) override;
  void placeCursor(CursorShape shape, int col, int row, bool moved) override;
  void endFrame() override {}
  void readInput(unsigned timeoutMs);
  [[noreturn]] void hangUp();
  uint16_t shownAttribute(const Cell& cell) const;

  void* in_ = nullptr;      // the console's input handle
  void* buffer_ = nullptr;  // our screen buffer
  bool colour_ = true;
  bool open_ = false;
  int left_ = 0, top_ = 0;  // where our 80 x 25 stands in the buffer
  std::deque<int> keys_;
  ConsoleMouse mouse_;
};

}  // namespace rq

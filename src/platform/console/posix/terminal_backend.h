// The terminal backend itself, for OpenTerminal and for tests that
// run it on a pseudo-terminal. Drawing: only cells that differ from what
// was last sent are handed to curses, at most about 30 frames a second
// unless the program waits. Keys: raw bytes from the input descriptor go
// through KeyDecoder, the one place where keys are decoded.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/console/key_decoder.h"
#include "platform/console/screen.h"
#include "platform/console/sender_terminal.h"

namespace rq {

struct TerminalOptions {
  int inFd = 0;
  int outFd = 1;
  std::string termType;       // terminfo name, as in TERM
  bool utf8 = true;           // glyphs as Unicode; plain ASCII otherwise
  bool colourAllowed = true;  // false when NO_COLOR is set
  bool catchSignals = true;   // handlers for every ending signal and SIGWINCH
  // Milliseconds for the Esc wait and the frame cap; the steady clock when
  // empty (tests give one they move by hand).
  std::function<int64_t()> clock;
};

class TerminalBackend : public SenderTerminal {
 public:
  // Starts curses on the descriptors; nullptr with a reason on failure.
  static std::unique_ptr<TerminalBackend> open(const TerminalOptions& options,
                                               std::string& whyNot);
  ~TerminalBackend() override;

  int readKey(const Screen& screen) override;
  bool keyWaiting() override;
  void discardTypeahead() override;
  void pause(int ms) override;
  void tone(int hz, int ms) override;
  int64_t nowMs() override;
  bool monochrome() const override { return colourMode_ == ColourMode::None; }
  void shutdown() override;

  // Sends what changed now, whatever the frame rate.
  void flush(const Screen& screen) override;
  // The terminal changed size (called from the SIGWINCH handler).
  void noteResize();
  // What curses holds for the terminal cell at x, y (from 0), for tests:
  // the glyph, its curses colours and the attributes that stand in for them.
  struct ShownCell {
    char32_t glyph = 0;
    int fg = -1, bg = -1;
    bool bold = false, reverse = false, underline = false;
  };
  ShownCell shownCell(int x, int y) const;
  std::u32string shownRow(int y) const;

 private:
  enum class ColourMode { None, Eight, Sixteen };
  TerminalBackend() = default;

  void handleResize();
  void drawCell(int col, int row, Cell cell);
  // What the screen sender draws with: curses.
  void showNotice(const std::string& text) override;
  void clearAll() override;
  void drawRun(const CellRun& run, const Cell* cells) override;
  void placeCursor(CursorShape shape, int col, int row, bool moved) override;
  void endFrame() override;
  int attrsOf(uint8_t attr, short& pair);
  short pairFor(int fg, int bg);
  void readInput(int timeoutMs);
  void hangUp();

  TerminalOptions options_;
  struct ScreenHandle;  // the curses SCREEN and its files
  std::unique_ptr<ScreenHandle> handle_;
  KeyDecoder decoder_;
  ColourMode colourMode_ = ColourMode::None;
  std::map<int, short> pairs_;
  short nextPair_ = 1;
  int64_t lastByteMs_ = 0;
  int wakeRead_ = -1, wakeWrite_ = -1;
  bool open_ = false;
  bool mouse_ = false;
};

}  // namespace rq

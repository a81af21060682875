// Sending the 80 x 25 screen to a display, the same for the terminal and
// the Windows console: at most about 30 frames a second unless the program
// waits, a notice while the display is too small for the screen, only the
// cells that changed since the last frame, and the cursor when it changed.
// What the system draws with is a ScreenSink of the backend's.
#pragma once
#include <cstdint>
#include <string>

#include "platform/console/screen.h"
#include "platform/console/screen_diff.h"

namespace rq {

constexpr const char* kEnlargeNotice = "Please enlarge the terminal to at least 80 x 25";

class ScreenSink {
 public:
  // The visible display, in cells.
  virtual int visibleCols() const = 0;
  virtual int visibleRows() const = 0;
  // Clears the display and shows text (cut to its width) in its middle,
  // the cursor hidden.
  virtual void showNotice(const std::string& text) = 0;
  // Clears the whole display, whose contents are not known.
  virtual void clearAll() = 0;
  // Draws one run of changed cells: cells holds its run.length cells.
  virtual void drawRun(const CellRun& run, const Cell* cells) = 0;
  // Puts the cursor at col, row of the screen in its shape; moved says
  // whether shape or place differ from the last frame's (a sink whose
  // drawing moves the cursor puts it back every frame).
  virtual void placeCursor(CursorShape shape, int col, int row, bool moved) = 0;
  // Ends a frame that drew anything: what was drawn goes out.
  virtual void endFrame() = 0;

 protected:
  ~ScreenSink() = default;
};

class ScreenSender {
 public:
  // A frame is due: the last went 33 ms or more before nowMs.
  bool due(int64_t nowMs) const { return nowMs - lastFlushMs_ >= 33; }
  // Sends what changed now, whatever the frame rate.
  void flush(const Screen& screen, ScreenSink& sink, int64_t nowMs);
  // The display's contents are no longer known (it was resized): the next
  // frame sends every cell.
  void forget() { sentValid_ = false; }
  // The display shows the notice in place of the screen.
  bool noticeShown() const { return noticeShown_; }
  // What the display shows is known.
  bool sentValid() const { return sentValid_; }

 private:
  ScreenCells sent_{};
  bool sentValid_ = false;
  // The cursor as last sent: a flush with no changed cell and the same
  // cursor sends nothing.
  CursorShape sentCursorShape_ = CursorShape::Normal;
  int sentCursorCol_ = 0, sentCursorRow_ = 0;
  bool noticeShown_ = false;
  int64_t lastFlushMs_ = -1000;
};

}  // namespace rq

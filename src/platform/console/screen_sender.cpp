/*
 * Brings a display up to date by comparing the screen with a copy of the cells last sent. A
 * display that is too small gets a notice instead; otherwise the changed runs are drawn, the new
 * state is remembered, and the cursor and end of frame follow.
 */
#include "platform/console/screen_sender.h"

#include <vector>

namespace rq {

void ScreenSender::flush(const Screen& screen, ScreenSink& sink, int64_t nowMs) {
  lastFlushMs_ = nowMs;
  const int cols = sink.visibleCols();
  if (cols < kScreenCols || sink.visibleRows() < kScreenRows) {
    if (noticeShown_ && sentValid_) return;
    std::string text = kEnlargeNotice;
    if (static_cast<int>(text.size()) > cols) text.resize(static_cast<size_t>(cols > 0 ? cols : 0));
    sink.showNotice(text);
    noticeShown_ = true;
    sentValid_ = true;  // the notice is what the display shows now
    // showNotice hides the cursor, so a visible one counts as changed in the next full frame.
    sentCursorShape_ = CursorShape::Hidden;
    return;
  }
  if (noticeShown_ || !sentValid_) {
    noticeShown_ = false;
    // Makes ChangedRuns return all 25 rows whole, since sent_ does not describe a cleared display.
    sentValid_ = false;
    sink.clearAll();
  }
  const ScreenCells& next = screen.cells();
  const std::vector<CellRun> runs = ChangedRuns(sent_, next, sentValid_);
  const CursorShape shape = screen.cursorShape();
  const bool hidden = shape == CursorShape::Hidden;
  const bool cursorMoved = shape != sentCursorShape_ ||
                           (!hidden && (screen.cursorCol() != sentCursorCol_ ||
                                        screen.cursorRow() != sentCursorRow_));
  if (runs.empty() && !cursorMoved) return;

  for (const CellRun& run : runs)
    sink.drawRun(run, &next[static_cast<size_t>(run.row - 1) * kScreenCols + run.col - 1]);
  sent_ = next;
  sentValid_ = true;
  sentCursorShape_ = shape;
  sentCursorCol_ = screen.cursorCol();
  sentCursorRow_ = screen.cursorRow();
  sink.placeCursor(shape, screen.cursorCol(), screen.cursorRow(), cursorMoved);
  sink.endFrame();
}

}  // namespace rq

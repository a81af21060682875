// What the terminal and the Windows console backends share above their
// system calls: the display's size as last measured, the screen sender
// that decides what goes out and when, and the frame cap of present. Each
// backend is the sender's sink (screen_sender.h) and draws with its own
// system's output.
#pragma once

#include "platform/console/screen.h"
#include "platform/console/screen_sender.h"
#include "platform/console/terminal.h"

namespace rq {

class SenderTerminal : public Terminal, private ScreenSink {
 public:
  // At most about 30 frames a second; flush sends at once.
  void present(const Screen& screen) override {
    if (sender_.due(nowMs())) flush(screen);
  }

 protected:
  SenderTerminal() = default;
  ~SenderTerminal() override = default;
  // What changed since the last frame goes out to the display now.
  void send(const Screen& screen) { sender_.flush(screen, *this, nowMs()); }

  ScreenSender sender_;
  int cols_ = 0, rows_ = 0;  // the visible display, in cells

 private:
  int visibleCols() const override { return cols_; }
  int visibleRows() const override { return rows_; }
};

}  // namespace rq

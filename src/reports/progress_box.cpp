#include "reports/progress_box.h"

#include <cstdint>

#include "platform/console/screen.h"
#include "ui/draw.h"

namespace rq {

void ProgressBox(const std::string& text, uint8_t attr) {
  // A full path can be longer than the screen; the box never is.
  std::string shown =
      text.size() > kProgressTextRoom ? text.substr(text.size() - kProgressTextRoom) : text;
  int col = CentredColumn(shown.size());
  int col1 = col - 2 < 1 ? 1 : col - 2;
  int col2 = col + static_cast<int>(shown.size()) + 1;
  if (col2 > kScreenCols) col2 = kScreenCols;
  DrawBox(col1, 11, col2, 13, Frame::Single, attr);
  WriteAt(col, 12, shown, attr);
}

// Eighths of the classes, the first and the last included.
void ProgressPace::show() {
  shown_ = due(done_);
  FlushScreen();
  // due(d) passes shown_ once d * kShown passes shown_ * steps_.
  nextShown_ = steps_ ? shown_ * steps_ / kShown + 1 : SIZE_MAX;
}

}  // namespace rq

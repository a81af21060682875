/*
 * Shows lines in a frame and moves a highlight through them until Esc or Enter. Each pass of the
 * loop settles the highlight and the first shown line, draws, then reads one key, so a key case
 * may leave current out of range for the next pass to correct.
 */
#include "ui/list_view.h"

#include <string>
#include <vector>

#include "platform/console/console.h"
#include "platform/console/keys.h"
#include "platform/console/screen.h"
#include "ui/colours.h"
#include "ui/draw.h"

namespace rq {

int ShowListView(const std::vector<std::string>& lines, int col1, int row1, int col2, int row2) {
  const int width = col2 - col1 - 1;
  const int visible = row2 - row1 - 1;
  const int count = static_cast<int>(lines.size());
  // Returns without reading a key and before the cursor is hidden, so there is no shape to put
  // back.
  if (width < 1 || visible < 1) return key::Esc;
  CursorShape before = TheScreen().cursorShape();
  TheScreen().setCursorShape(CursorShape::Hidden);
  int current = 0, top = 0;
  for (;;) {
    // The upper limit goes first: with no lines it gives -1, which the next test lifts to 0.
    if (current > count - 1) current = count - 1;
    if (current < 0) current = 0;
    if (current < top) top = current;
    if (current >= top + visible) top = current - visible + 1;

    const uint8_t a = StandardAttr();
    DrawBox(col1, row1, col2, row2, Frame::Single, a);
    for (int i = 0; i < visible && top + i < count; ++i) {
      std::string text = lines[static_cast<size_t>(top + i)].substr(0, static_cast<size_t>(width));
      text.resize(static_cast<size_t>(width), ' ');
      WriteAt(col1 + 1, row1 + 1 + i, text, top + i == current ? HelpAttr() : a);
    }
    // Scroll marks on the right edge when more lies above or below.
    if (top > 0) TheScreen().put(col2, row1 + 1, 24, a);
    if (top + visible < count) TheScreen().put(col2, row2 - 1, 25, a);
    Present();

    int k = ReadKey();
    switch (k) {
      case key::Esc:
      case key::Enter:
        TheScreen().setCursorShape(before);
        return k;
      case key::Up: --current; break;
      case key::Down: ++current; break;
      case key::PgUp: current -= visible; top -= visible; if (top < 0) top = 0; break;
      case key::PgDn:
        current += visible;
        if (top + visible < count) top += visible;
        // With 50 lines and 18 rows, top goes 0, 18, then 32 instead of 36, so the last page stays
        // full.
        if (top > count - visible) top = count - visible > 0 ? count - visible : 0;
        break;
      case key::Home: current = 0; break;
      case key::End: current = count - 1; break;
      default: break;
    }
  }
}

}  // namespace rq

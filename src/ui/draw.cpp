/*
 * Draws text and boxes by changing the cells of one shared screen and then calling Present. The
 * larger pieces are built from the smaller: title, bottom and waiting boxes from DrawBox and
 * WriteCentredIn, messages from WriteAt. Message is the one that waits for a key and restores what
 * it covered; the others leave their drawing in place.
 */
#include "ui/draw.h"

#include "platform/console/console.h"
#include "ui/colours.h"

namespace rq {

namespace {
struct FrameChars {
  uint8_t tl, tr, bl, br, h, v;
};
// Filled by position, so the values must keep the order of the members: four corners, then
// horizontal and vertical.
constexpr FrameChars kSingle{218, 191, 192, 217, 196, 179};
constexpr FrameChars kDouble{201, 187, 200, 188, 205, 186};
}  // namespace

void ClearScreen() { ClearScreen(StandardAttr()); }
void ClearScreen(uint8_t attr) {
  TheScreen().clear(attr);
  Present();
}

void DrawBox(int col1, int row1, int col2, int row2, Frame frame, uint8_t attr) {
  Screen& s = TheScreen();
  // The fill covers the border cells too, so it must come before the frame or it would wipe it
  // out.
  s.fill(Rect{col1, row1, col2, row2}, ' ', attr);
  if (frame != Frame::None) {
    const FrameChars& f = frame == Frame::Single ? kSingle : kDouble;
    for (int c = col1 + 1; c < col2; ++c) {
      s.put(c, row1, f.h, attr);
      s.put(c, row2, f.h, attr);
    }
    for (int r = row1 + 1; r < row2; ++r) {
      s.put(col1, r, f.v, attr);
      s.put(col2, r, f.v, attr);
    }
    s.put(col1, row1, f.tl, attr);
    s.put(col2, row1, f.tr, attr);
    s.put(col1, row2, f.bl, attr);
    s.put(col2, row2, f.br, attr);
  }
  Present();
}

void WriteAt(int col, int row, const std::string& text, uint8_t attr) {
  TheScreen().write(col, row, text, attr);
  Present();
}

int CentredColumn(size_t length) {
  // Tested first because the subtraction below is unsigned and would wrap for a longer text. A
  // length of 30 gives 1 + 50 / 2 = 26.
  if (length >= static_cast<size_t>(kScreenCols)) return 1;
  return 1 + static_cast<int>((kScreenCols - length) / 2);
}

void WriteCentred(int row, const std::string& text, uint8_t attr) {
  WriteAt(CentredColumn(text.size()), row, text, attr);
}

void WriteCentredIn(int col1, int col2, int row, const std::string& text, uint8_t attr) {
  int width = col2 - col1 + 1;
  int len = static_cast<int>(text.size());
  // Both columns count: 15 to 65 is 51 wide, so 20 characters start at 15 + 31 / 2 = 30. Text too
  // long for the width starts at col1 and is not cut here.
  int col = len >= width ? col1 : col1 + (width - len) / 2;
  WriteAt(col, row, text, attr);
}

void WriteDown(int col, int row, const std::string& text, uint8_t attr) {
  for (size_t i = 0; i < text.size(); ++i)
    TheScreen().put(col, row + static_cast<int>(i), static_cast<uint8_t>(text[i]), attr);
  Present();
}

void TitleBox(const std::string& title) {
  DrawBox(15, 1, 65, 3, Frame::Double, HelpAttr());
  WriteCentredIn(15, 65, 2, title, HelpAttr());
}

void EscBox(const std::string& text) {
  DrawBox(15, 23, 65, 25, Frame::Double, HelpAttr());
  WriteCentredIn(15, 65, 24, text, HelpAttr());
}

void Message(int col, int row, const std::string& text) {
  int len = static_cast<int>(text.size());
  // Saved before the text is written, or the restore would bring the message back. An empty text
  // still saves one cell, which keeps the rectangle from ending before it begins.
  SavedRect under = TheScreen().save(Rect{col, row, col + (len > 0 ? len - 1 : 0), row});
  WriteAt(col, row, text, ErrorAttr());
  ReadKey();
  TheScreen().restore(under);
  Present();
}

void MessageCentred(const std::string& text) {
  // The program's own placings of its centred messages (a 26-character text
  // at column 27, an 18-character one at 31, a 63-character one at 8) are
  // half the free width taken as the column number.
  int free = kScreenCols - static_cast<int>(text.size());
  // One column left of CentredColumn for even lengths: 26 characters give 54 / 2 = 27, not 28.
  // With less than two columns free the half would be 0 or below, so column 1 is used.
  Message(free >= 2 ? free / 2 : 1, 12, text);
}

void PleaseWait(const std::string& text) {
  DrawBox(15, 9, 65, 15, Frame::Single, StandardAttr());
  WriteCentredIn(15, 65, 12, text, StandardAttr());
}

void TwoToneSignal() {
  Tone(800, 150);
  Tone(600, 100);
}

void HideCursor() { TheScreen().setCursorShape(CursorShape::Hidden); }
void NormalCursor() { TheScreen().setCursorShape(CursorShape::Normal); }

}  // namespace rq

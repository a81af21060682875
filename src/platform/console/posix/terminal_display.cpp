// The drawing half of the terminal backend: cells to curses, colours,
// centring, the notice for a terminal too small; what to send and when is
// the screen sender's (screen_sender.h).
#include <curses.h>
#include <sys/ioctl.h>

#include <vector>

#include "platform/console/cp437.h"
#include "platform/console/posix/terminal_backend.h"

namespace rq {

namespace {

// PC colour numbers (blue = 1, red = 4) to curses ones (red = 1, blue = 4).
constexpr short kPcToCurses[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                  COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

// Brightness order of the PC colours, for a display without colours.
int Brightness(int pc) {
  constexpr int kDark[8] = {0, 1, 4, 5, 2, 3, 6, 7};
  return kDark[pc & 7] + ((pc & 8) ? 8 : 0);
}

}  // namespace

short TerminalBackend::pairFor(int fg, int bg) {
  int key = fg * 256 + bg;
  auto it = pairs_.find(key);
  if (it != pairs_.end()) return it->second;
  if (nextPair_ >= COLOR_PAIRS || nextPair_ == 0x7FFF) return 0;  // out of pairs
  short p = nextPair_++;
  init_pair(p, static_cast<short>(fg), static_cast<short>(bg));
  pairs_[key] = p;
  return p;
}

// Curses attributes and colour pair for a PC attribute byte. Bit 7 is a
// bright background, never blinking: the help colours (background 15)
// must read as black on white.
int TerminalBackend::attrsOf(uint8_t attr, short& pair) {
  int fg = attr & 0x0F;
  int bg = (attr >> 4) & 0x0F;
  pair = 0;
  switch (colourMode_) {
    case ColourMode::Sixteen:
      pair = pairFor(kPcToCurses[fg & 7] + ((fg & 8) ? 8 : 0),
                     kPcToCurses[bg & 7] + ((bg & 8) ? 8 : 0));
      return A_NORMAL;
    case ColourMode::Eight:
      pair = pairFor(kPcToCurses[fg & 7], kPcToCurses[bg & 7]);
      return (fg & 8) ? A_BOLD : A_NORMAL;
    case ColourMode::None:
      if (Brightness(bg) > Brightness(fg)) return A_REVERSE;
      return (fg & 8) ? A_BOLD : A_NORMAL;
  }
  return A_NORMAL;
}

void TerminalBackend::drawCell(int col, int row, Cell cell) {
  short pair = 0;
  attr_t attrs = static_cast<attr_t>(attrsOf(cell.attr, pair));
  if (cell.marks & kUnderline) attrs |= (termattrs() & A_UNDERLINE) ? A_UNDERLINE : A_BOLD;
  wchar_t glyph[2] = {0, 0};
  glyph[0] = options_.utf8 ? static_cast<wchar_t>(kCp437ToUnicode[cell.ch])
                           : static_cast<wchar_t>(Cp437Ascii(cell.ch));
  cchar_t cc;
  setcchar(&cc, glyph, attrs, pair, nullptr);
  int x = (cols_ - kScreenCols) / 2 + col - 1;
  int y = (rows_ - kScreenRows) / 2 + row - 1;
  mvwadd_wch(stdscr, y, x, &cc);
}

void TerminalBackend::handleResize() {
  winsize ws{};
  if (::ioctl(options_.outFd, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0 && ws.ws_row > 0)
    resize_term(ws.ws_row, ws.ws_col);
  getmaxyx(stdscr, rows_, cols_);
  clearok(curscr, TRUE);
  sender_.forget();
}

void TerminalBackend::showNotice(const std::string& text) {
  wattrset(stdscr, A_NORMAL);
  werase(stdscr);
  mvwaddstr(stdscr, rows_ / 2, (cols_ - static_cast<int>(text.size())) / 2, text.c_str());
  curs_set(0);
  wnoutrefresh(stdscr);
  doupdate();
}

void TerminalBackend::clearAll() {
  wattrset(stdscr, A_NORMAL);
  werase(stdscr);
}

void TerminalBackend::drawRun(const CellRun& run, const Cell* cells) {
  for (int i = 0; i < run.length; ++i) drawCell(run.col + i, run.row, cells[i]);
}

// Curses moves the cursor as it draws, so it is put back every frame.
void TerminalBackend::placeCursor(CursorShape shape, int col, int row, bool) {
  const bool hidden = shape == CursorShape::Hidden;
  curs_set(hidden ? 0 : 1);
  // A hidden cursor may stay wherever the last change left it: moving it
  // back costs bytes on every cursor step of the weekly grid.
  leaveok(stdscr, hidden ? TRUE : FALSE);
  if (!hidden) wmove(stdscr, (rows_ - kScreenRows) / 2 + row - 1, (cols_ - kScreenCols) / 2 + col - 1);
}

void TerminalBackend::endFrame() {
  wnoutrefresh(stdscr);
  doupdate();
}

void TerminalBackend::flush(const Screen& screen) {
  if (open_) send(screen);
}

TerminalBackend::ShownCell TerminalBackend::shownCell(int x, int y) const {
  ShownCell out;
  cchar_t cc;
  if (!open_ || mvwin_wch(stdscr, y, x, &cc) != OK) return out;
  wchar_t wc[CCHARW_MAX + 1] = {};
  attr_t a = 0;
  short p = 0;
  getcchar(&cc, wc, &a, &p, nullptr);
  out.glyph = static_cast<char32_t>(wc[0] ? wc[0] : L' ');
  short fg = -1, bg = -1;
  if (colourMode_ != ColourMode::None && pair_content(p, &fg, &bg) == OK) {
    out.fg = fg;
    out.bg = bg;
  }
  out.bold = (a & A_BOLD) != 0;
  out.reverse = (a & A_REVERSE) != 0;
  out.underline = (a & A_UNDERLINE) != 0;
  return out;
}

std::u32string TerminalBackend::shownRow(int y) const {
  std::u32string out;
  for (int x = 0; x < cols_; ++x) out += shownCell(x, y).glyph;
  return out;
}

}  // namespace rq

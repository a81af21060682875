/*
 * Keeps the program's one Console and passes key reads, waits, tones and repaints on to the
 * devices stored in it. SetDevices has to run before any of these; FlushScreen alone also works
 * with no display. A line left by ShowAtNextKey stays in the Console until the next ReadKey draws
 * it.
 */
#include "platform/console/console.h"

#include <algorithm>
#include <utility>

namespace rq {

Console& TheConsole() {
  static Console c;
  return c;
}

void SetDevices(Display* display, Input* input, Clock* clock) {
  Console& c = TheConsole();
  c.display = display;
  c.input = input;
  c.clock = clock;
  c.owner = std::this_thread::get_id();
}

int ReadKey() {
  Console& c = TheConsole();
  if (c.atNextKey.text.empty()) return c.input->readKey(c.screen);
  Console::AtNextKey line;
  // The swap leaves an empty line behind, so the text is shown for one key read and not again.
  std::swap(line, c.atNextKey);
  // The last column is inclusive: 10 characters from column 5 end at 14, and longer text is capped
  // at kScreenCols.
  const int last = std::min(kScreenCols, line.col + static_cast<int>(line.text.size()) - 1);
  const SavedRect under = c.screen.save(Rect{line.col, line.row, last, line.row});
  c.screen.write(line.col, line.row, line.text, line.attr);
  const int k = c.input->readKey(c.screen);
  c.screen.restore(under);
  return k;
}

void ShowAtNextKey(int col, int row, const std::string& text, uint8_t attr) {
  TheConsole().atNextKey = Console::AtNextKey{col, row, text, attr};
}
bool KeyWaiting() { return TheConsole().input->keyWaiting(); }
void DiscardTypeahead() { TheConsole().input->discardTypeahead(); }
void PauseMs(int ms) {
  FlushScreen();
  TheConsole().clock->pause(ms);
}
void Tone(int hz, int ms) {
  FlushScreen();
  TheConsole().display->tone(hz, ms);
}
int64_t NowMs() { return TheConsole().clock->nowMs(); }
bool MonochromeDisplay() { return TheConsole().display->monochrome(); }
void Present() {
  if (TheConsole().presentsHeld == 0) TheConsole().display->present(TheConsole().screen);
}
void FlushScreen() {
  // Tools that write files run without a screen; saves committed on worker
  // threads (an import's classes) leave the screen to its own thread.
  Console& c = TheConsole();
  if (c.display && std::this_thread::get_id() == c.owner) c.display->flush(c.screen);
}

}  // namespace rq

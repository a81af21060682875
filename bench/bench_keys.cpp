/*
 * Hands out the planned keys first; after that each request is counted and answered with Esc, and
 * only the first such screen's words are kept for the report line.
 */
#include "bench_keys.h"

#include "platform/console/keys.h"
#include "platform/console/screen.h"

namespace rq::bench {

std::string ScreenWords(const std::string& screenText) {
  std::string words;
  bool space = false;
  for (char c : screenText) {
    const bool blank = static_cast<unsigned char>(c) <= ' ' || static_cast<unsigned char>(c) >= 0x7f;
    if (blank) {
      // Leading blanks leave this false and trailing ones are never written, so "  A   B " gives
      // "A B".
      space = !words.empty();
      continue;
    }
    if (space) words += ' ';
    space = false;
    words += c;
  }
  return words;
}

void BenchKeys::noteUnplanned(const Screen& screen) {
  if (unplanned++ == 0) firstUnplanned = ScreenWords(screen.text());
}

int BenchKeys::readKey(const Screen& screen) {
  if (keysLeft() > 0) return HeadlessBackend::readKey(screen);
  noteUnplanned(screen);
  // The count is already raised here, so with no other notes the 201st unplanned request throws.
  if (unplanned > kMostUnplanned) throw KeysExhausted();
  return key::Esc;
}

std::string BenchKeys::why() const {
  if (unplanned == 0) return {};
  return "the run asked for " + std::to_string(unplanned) +
         " keys more than planned; the first time the screen read: " + firstUnplanned.substr(0, 150);
}

}  // namespace rq::bench

/*
 * Feeds queued keys to the program and records what it shows, sounds and waits for. Time moves
 * through pause and tone, which both add to the one virtual clock.
 */
#include "support/headless.h"

#include <chrono>
#include <thread>

#include "platform/console/keys.h"

namespace rq {

void HeadlessBackend::pushKeys(const std::vector<int>& keys) {
  for (int k : keys) keys_.push_back({k, false});
}

void HeadlessBackend::pushText(const std::string& text) {
  // The unsigned loop variable keeps bytes above 127 from turning negative; those below are their
  // own key codes.
  for (unsigned char c : text) keys_.push_back({c < 0x80 ? c : key::Cp437Char(c), false});
}

void HeadlessBackend::pushTypeahead(const std::vector<int>& keys) {
  for (int k : keys) keys_.push_back({k, true});
}

int HeadlessBackend::readKey(const Screen& screen) {
  // Kept before the check for keys, so the trace also holds the screen on which they ran out.
  if (keepScreens_) screensAtKeys_.push_back(screen.text());
  if (keys_.empty()) throw KeysExhausted();
  int k = keys_.front().code;
  keys_.pop_front();
  return k;
}

void HeadlessBackend::pause(int ms) {
  clockMs_ += ms;
  pauses_.push_back(ms);
  if (realPauses_ && ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void HeadlessBackend::flush(const Screen& screen) {
  if (keepScreens_) screensAtFlushes_.push_back(screen.text());
}

void HeadlessBackend::discardTypeahead() {
  std::deque<PendingKey> kept;
  for (const auto& k : keys_)
    if (!k.typeahead) kept.push_back(k);
  keys_.swap(kept);
}

void HeadlessBackend::tone(int hz, int ms) {
  tones_.push_back({hz, ms});
  clockMs_ += ms;
}

}  // namespace rq

// The devices for tests, display, input and clock in one: keys come from a
// list, pauses advance a virtual clock, tones are recorded. When the key
// list runs out, readKey throws KeysExhausted so a test never hangs on a
// dialogue it did not expect.
#pragma once
#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/console/clock.h"
#include "platform/console/display.h"
#include "platform/console/input.h"

namespace rq {

struct KeysExhausted : std::runtime_error {
  KeysExhausted() : std::runtime_error("headless backend: no more keys") {}
};

struct ToneRecord {
  int hz;
  int ms;
};

class HeadlessBackend : public Display, public Input, public Clock {
 public:
  // Appends keys; a string adds one key per character (its code page 437
  // bytes above 127 as the keys that type them).
  void pushKeys(const std::vector<int>& keys);
  void pushText(const std::string& text);
  size_t keysLeft() const { return keys_.size(); }

  void present(const Screen&) override { ++presents_; }
  void flush(const Screen& screen) override;
  int readKey(const Screen& screen) override;
  bool keyWaiting() override { return !keys_.empty(); }
  void discardTypeahead() override;
  void pause(int ms) override;
  void tone(int hz, int ms) override;
  int64_t nowMs() override { return clockMs_; }
  bool monochrome() const override { return monochrome_; }

  void setMonochrome(bool m) { monochrome_ = m; }
  // Pauses also take their time for real: for tests that wait on a process
  // outside (a print queue), which a virtual clock would outrun.
  void setRealPauses(bool real) { realPauses_ = real; }
  // Keys pushed here survive discardTypeahead: they stand for keys typed
  // after the program started waiting. By default every key is such a key.
  // Keys pushed with pushTypeahead are dropped by the next discard.
  void pushTypeahead(const std::vector<int>& keys);

  const std::vector<ToneRecord>& tones() const { return tones_; }
  const std::vector<int>& pauses() const { return pauses_; }
  // Screen text at every readKey, oldest first (a trace for tests that need
  // to see a screen that has since been replaced).
  const std::vector<std::string>& screensAtKeys() const { return screensAtKeys_; }
  // Screen text at every flush before a possible block, oldest first.
  const std::vector<std::string>& screensAtFlushes() const { return screensAtFlushes_; }
  void keepScreens(bool keep) { keepScreens_ = keep; }
  int64_t clockMs() const { return clockMs_; }
  int presents() const { return presents_; }

 private:
  struct PendingKey {
    int code;
    bool typeahead;
  };
  std::deque<PendingKey> keys_;
  std::vector<ToneRecord> tones_;
  std::vector<int> pauses_;
  std::vector<std::string> screensAtKeys_;
  std::vector<std::string> screensAtFlushes_;
  bool keepScreens_ = false;
  bool monochrome_ = false;
  bool realPauses_ = false;
  int64_t clockMs_ = 0;
  int presents_ = 0;
};

}  // namespace rq

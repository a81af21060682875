// The keys the benchmark's runs are driven with. A run that asks something
// its list of keys did not plan for (a message the machine's state brought
// about: a class in use, a file changed meanwhile, a file missing) is not
// stopped by an exception: it is answered with Esc, the first such screen
// is kept, and the run is then reported as not measured, with that screen's
// words.
#pragma once
#include <string>

#include "support/headless.h"

namespace rq::bench {

struct BenchKeys : HeadlessBackend {
  int readKey(const Screen& screen) override;
  // Notes a key read where the run is not where its keys were planned for
  // (the caller knows the question it expects on the screen).
  void noteUnplanned(const Screen& screen);
  // The keys asked for beyond the list, and the first screen's message.
  size_t unplanned = 0;
  std::string firstUnplanned;
  // One line for a report: empty when every key was planned.
  std::string why() const;
  // A dialogue that keeps asking after this many is stopped.
  static constexpr size_t kMostUnplanned = 200;
};

// The words on a screen, its rows trimmed and joined, for a report line.
std::string ScreenWords(const std::string& screenText);

}  // namespace rq::bench

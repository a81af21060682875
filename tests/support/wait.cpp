/*
 * Asks the condition before it looks at the clock, so even a limit of zero asks once.
 */
#include "support/wait.h"

#include <thread>

namespace rq::test {

bool Eventually(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  for (;;) {
    if (condition()) return true;
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(kPollEvery);
  }
}

}  // namespace rq::test

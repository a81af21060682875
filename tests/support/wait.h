// Waiting for something outside the test (a program on a terminal, a print
// queue, a file another process writes): poll a condition until it holds.
#pragma once
#include <chrono>
#include <functional>

namespace rq::test {

// How long a wait lasts before the test gives up. Generous, because a machine
// running the whole suite at once can take many seconds to start a program;
// a wait whose condition holds returns at once, so only a failure costs it.
constexpr std::chrono::milliseconds kWaitLimit{60'000};
// How often the condition is asked.
constexpr std::chrono::milliseconds kPollEvery{50};

// True as soon as the condition holds; false when the limit passes first.
bool Eventually(const std::function<bool()>& condition,
                std::chrono::milliseconds limit = kWaitLimit);

}  // namespace rq::test

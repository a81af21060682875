// The program's time: the steady clock of the machine, or a test's virtual
// clock that a pause moves on without sleeping.
#pragma once
#include <cstdint>

namespace rq {

class Clock {
 public:
  virtual ~Clock() = default;

  // Milliseconds since an arbitrary start.
  virtual int64_t nowMs() = 0;
  // Waits ms milliseconds.
  virtual void pause(int ms) = 0;
};

}  // namespace rq

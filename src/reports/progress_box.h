// The framed one-line boxes the reports show while they count and print.
#pragma once
#include <cstdint>
#include <string>

#include "platform/console/console.h"

namespace rq {

// The longest text the box shows whole; a longer one loses its beginning.
constexpr size_t kProgressTextRoom = 76;

// A single-framed box on rows 11 to 13 around the text, which stands
// centred on row 12.
void ProgressBox(const std::string& text, uint8_t attr);

// The progress of a report over many classes reaches the terminal at each
// eighth of them and nowhere else: the same few screens for a hundred
// classes as for forty thousand, on a fast disk as on a slow one.
class ProgressPace {
 public:
  explicit ProgressPace(size_t steps) : steps_(steps) {}
  // One class done; the screen is sent when an eighth has passed.
  void step() {
    if (++done_ >= nextShown_) show();
  }
  // Whether the next step sends the screen: a box drawn for any other
  // class is never seen, so a report may leave it undrawn.
  bool nextIsShown() const { return done_ + 1 >= nextShown_; }

  static constexpr size_t kShown = 8;

 private:
  // The eighths shown once done classes are.
  size_t due(size_t done) const { return steps_ ? (done * kShown + steps_ - 1) / steps_ : kShown; }
  void show();

  PresentsHeld held_;
  size_t steps_, done_ = 0, shown_ = 0;
  // The first count of done classes past the eighths shown, worked out at
  // each showing so that a step costs a comparison.
  size_t nextShown_ = 1;
};

}  // namespace rq

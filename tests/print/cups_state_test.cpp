// A CUPS queue's state, accepting flag and reasons as the printer state a
// printout sees; the first rule that holds decides, as for a status byte.
#include <gtest/gtest.h>

#include "print/cups_state.h"

namespace rq {
namespace {

TEST(CupsQueueState, AttributesDecideTheMessage) {
  struct Case {
    const char* state;
    const char* accepting;
    const char* reasons;
    PrinterState expected;
  } cases[] = {
      {"3", "true", "none", PrinterState::Ready},
      {"3", "true", "", PrinterState::Ready},
      {"4", "true", "none", PrinterState::Busy},
      {"5", "true", "none", PrinterState::OffLine},  // stopped (cupsdisable)
      {"3", "false", "none", PrinterState::OffLine},  // rejecting (cupsreject)
      {"3", "true", "paused", PrinterState::OffLine},
      {"3", "true", "offline-report", PrinterState::OffLine},
      {"3", "true", "media-empty-error", PrinterState::OutOfPaper},
      {"3", "true", "media-needed", PrinterState::OutOfPaper},
      // Paper comes first, as bit 5 does in the status byte.
      {"5", "false", "paused,media-empty", PrinterState::OutOfPaper},
      {"3", "true", "toner-empty-error", PrinterState::PrinterError},
      {"4", "true", "cover-open-error,other-warning", PrinterState::PrinterError},
      {"5", "true", "toner-empty-error", PrinterState::OffLine},
      // Warnings and reports do not stop a printout.
      {"3", "true", "toner-low-warning,cups-waiting-for-job-completed", PrinterState::Ready},
      {"4", "true", "connecting-to-device", PrinterState::Busy},
      // Only whole keywords count: not a prefix of another word.
      {"3", "true", "media-emptying-report", PrinterState::Ready},
      {"3", "true", "unpaused", PrinterState::Ready},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CupsQueueState(c.state, c.accepting, c.reasons), c.expected)
        << c.state << " " << c.accepting << " " << c.reasons;
}

}  // namespace
}  // namespace rq

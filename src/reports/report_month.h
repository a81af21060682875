// The opening both district reports share: the month, then the printer.
#pragma once

namespace rq {

// Asks "Which month do you wish to generate a report for? " and checks the
// printer. Returns the month 1 to 12, or 0 when the user left with Esc (the
// screen cleared) or the printer is not ready (its message shown).
int PickReportMonth();

}  // namespace rq

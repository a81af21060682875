// The opening both district reports share: the month of the report.
#pragma once

namespace rq {

// Asks "Which month do you wish to generate a report for? ". Returns the
// month 1 to 12, or 0 when the user left with Esc (the screen cleared).
// The report's print job checks the printer next.
int PickReportMonth();

}  // namespace rq

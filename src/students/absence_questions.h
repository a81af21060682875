// The questions Chronic Absence and Attendance Letters open with: the month
// or the year to date, and the threshold.
#pragma once
#include "reports/absence_threshold.h"

namespace rq {

struct AbsenceQuestions {
  int month = 0;  // 1 to 12, 0 for the year to date
  AbsenceThreshold threshold;
};

// Asks both under the title; false on Esc at the first (the screen then
// cleared). Esc at a later question goes back to the one before.
bool AskAbsenceQuestions(const std::string& title, AbsenceQuestions& asked);

}  // namespace rq

// The Chronic Absence report: the students of the whole folder whose
// absences meet a threshold, on screen, then printed on request.
#pragma once
#include "calendar/dates.h"

namespace rq {

// The year to date runs to today.
void ChronicAbsence(DayNumber today);

}  // namespace rq

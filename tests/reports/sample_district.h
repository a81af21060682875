// A small district for the report tests: a first-grade, a second-grade and
// a kindergarten class on one calendar whose September is entries 3 to 7.
//
// September in numbers: SMITH.GR1 10.0 days, 1.5 absences, 1 tardy, one boy
// and one girl (COOK has attendance code T); JONES.GR2 4.0 days, a transfer
// in and one out within the district, one who left earlier; TOTS.GKA half
// days, 2.5 days, 1.5 absences, a boy from outside the district.
#pragma once
#include <string>
#include <vector>

#include "reports/report_fixtures.h"

namespace rq::test {

inline SchoolCalendarTable SampleCalendar() {
  return CalendarOfDates({"08/30/93", "08/31/93", "09/01/93", "09/02/93", "09/03/93", "09/06/93",
                     "09/07/93", "10/01/93", "10/04/93", "10/05/93"});
}

inline void WriteSampleDistrict() {
  SchoolCalendarTable cal = SampleCalendar();
  WriteTestClass("SMITH.GR1",
             {{"ADAMS", "AMY", "F", "N", "  AT F "},
              {"BAKER", "BOB", "M", "N", "I      "},
              {"COOK", "CARL", "M", "T", "  FFFFF"}},
             &cal);
  WriteTestClass("JONES.GR2",
             {{"DAVIS", "DAN", "M", "N", "RRRR   "},
              {"EVANS", "EVE", "F", "N", "   UUUU"},
              {"FOX", "FAY", "F", "N", " UUUUUU"}},
             &cal);
  WriteTestClass("TOTS.GKA",
             {{"GRAY", "GIL", "M", "N", "   FADQ"}, {"HILL", "HAL", "M", "Y", "YYY    "}}, &cal);
}

inline std::string Spaces(size_t n) { return std::string(n, ' '); }

}  // namespace rq::test

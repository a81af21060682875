// The date a report is made on, as its generation line prints it. The menu
// passes today's; a run that must repeat exactly passes a fixed one.
#pragma once

namespace rq {

struct CivilDate {
  int year = 0, month = 0, day = 0;
};

// Today by the system clock, in local time.
CivilDate SystemToday();

}  // namespace rq

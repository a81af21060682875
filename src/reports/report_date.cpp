/*
 * Turns the system clock's time into a local calendar date.
 */
#include "reports/report_date.h"
#include "platform/program/local_time.h"

#include <ctime>

namespace rq {

CivilDate SystemToday() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  LocalTimeOf(now, tm);
  // tm counts years from 1900 and months from 0.
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
}

}  // namespace rq

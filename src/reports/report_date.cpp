/*
 * Turns the system clock's local time into a civil date, undoing tm's offsets of 1900 for years
 * and 1 for months.
 */
#include "reports/report_date.h"

#include <ctime>

namespace rq {

CivilDate SystemToday() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
}

}  // namespace rq

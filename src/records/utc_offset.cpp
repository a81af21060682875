#include "records/utc_offset.h"

#include <cstdio>
#include <cstdlib>

namespace rq {

std::string UtcOffsetText(const std::tm& local, const std::tm& utc) {
  // The two forms are less than a day apart; across New Year the one in
  // the later year is a day ahead.
  long days = local.tm_yday - utc.tm_yday;
  if (local.tm_year != utc.tm_year) days = local.tm_year > utc.tm_year ? 1 : -1;
  const long minutes = (days * 24 + local.tm_hour - utc.tm_hour) * 60 + local.tm_min - utc.tm_min;
  const long size = std::labs(minutes);
  char text[16];
  std::snprintf(text, sizeof text, "%c%02ld:%02ld", minutes < 0 ? '-' : '+', size / 60, size % 60);
  return text;
}

}  // namespace rq

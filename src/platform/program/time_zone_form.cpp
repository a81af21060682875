/*
 * Accepts a TZ value only as a name, an offset and an optional summer name, such as EST5EDT;
 * anything left over, such as a comma and rules, refuses it.
 */
#include "platform/program/local_time.h"

namespace rq {

namespace {
bool Letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool Digit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

bool WindowsReadsTimeZone(std::string_view tz) {
  size_t i = 0;
  while (i < tz.size() && Letter(tz[i])) ++i;
  if (i < 3) return false;
  if (i < tz.size() && (tz[i] == '+' || tz[i] == '-')) ++i;
  // Hours, then :minutes and :seconds, each one or two digits.
  for (int part = 0; part < 3; ++part) {
    if (part > 0) {
      if (i >= tz.size() || tz[i] != ':') break;
      ++i;
    }
    const size_t start = i;
    while (i < tz.size() && Digit(tz[i]) && i - start < 2) ++i;
    // Europe/Berlin ends here: a slash stands where the first hour digit must be.
    if (i == start) return false;
  }
  const size_t summer = i;
  while (i < tz.size() && Letter(tz[i])) ++i;
  if (i != summer && i - summer < 3) return false;
  return i == tz.size();
}

}  // namespace rq

// The local time of a moment, in the time zone this system is set to. On
// Windows that is the zone set in Windows: TZ counts only when it is in
// the form Windows' C library reads ("CST6CDT", "EST+5"), since a zone
// named as other systems name them (America/Chicago) is read there as UTC.
#pragma once
#include <ctime>
#include <string_view>

namespace rq {

void LocalTimeOf(std::time_t when, std::tm& local);

// True for a TZ value in the form Windows' C library reads: three or more
// letters, a signed hour with optional minutes and seconds, and an
// optional summer zone's letters.
bool WindowsReadsTimeZone(std::string_view tz);

}  // namespace rq

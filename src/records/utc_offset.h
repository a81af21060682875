// The UTC offset of a local time in ISO 8601's extended form, +hh:mm.
// Worked out from the local and UTC forms of the same moment, since
// strftime's %z is a zone name on some systems.
#pragma once
#include <ctime>
#include <string>

namespace rq {

// local and utc: the same moment broken down both ways.
std::string UtcOffsetText(const std::tm& local, const std::tm& utc);

}  // namespace rq

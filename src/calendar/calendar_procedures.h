// The menu procedures of master calendars and the mass update.
#pragma once
#include <string>

namespace rq {

class FlushPool;

void GenerateCalendar();
// An empty name lets the user pick the calendar.
void ReviseCalendar(const std::string& calendarName);
void PrintCalendar();
void MassUpdate();
// The mass update of one class: code over the days from firstDate to
// lastDate. True when its calendar and class file were written, or handed
// to pool for their flush and rename; false when the class was left alone
// (held by another copy, unreadable, the dates not in its calendar) or a
// write failed, each told on the screen.
[[nodiscard]] bool UpdateClassDays(const std::string& classFileName, const std::string& firstDate,
                                   const std::string& lastDate, char code, FlushPool* pool = nullptr);

}  // namespace rq

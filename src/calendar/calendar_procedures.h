// The menu procedures of master calendars and the mass update.
#pragma once
#include <string>

namespace rq {

void GenerateCalendar();
// An empty name lets the user pick the calendar.
void ReviseCalendar(const std::string& calendarName);
void PrintCalendar();
void MassUpdate();
// The mass update of one class; true when its codes went to be written.
bool UpdateClassDays(const std::string& classFileName, const std::string& firstDate,
                     const std::string& lastDate, char code);

}  // namespace rq

// Placeholder entry points; replaced by the real procedures.
#include "calendar/calendar_procedures.h"
namespace rq {
void GenerateCalendar() {}
void ReviseCalendar(const std::string&) {}
void PrintCalendar() {}
void MassUpdate() {}
void UpdateClassDays(const std::string&, const std::string&, const std::string&, char) {}
}  // namespace rq

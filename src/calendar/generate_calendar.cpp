// Generate Calendar: a new master calendar of 254 weekdays from a start
// date, written and then handed to the revision editor.
#include <chrono>

#include "calendar/calendar_procedures.h"
#include "calendar/dates.h"
#include "calendar/weekday_calendar.h"
#include "data/calendar_file.h"
#include "file_procedures/data_file_dialogue.h"
#include "file_procedures/new_file_name.h"
#include "platform/console/keys.h"
#include "platform/files/file_names.h"
#include "records/record_change.h"
#include "ui/colours.h"
#include "ui/draw.h"
#include "ui/field_reader.h"
#include "ui/pickers.h"
#include "data/month_names.h"

namespace rq {

namespace {

constexpr long kFirstYear = 1993;
constexpr long kLastYear = 2100;
constexpr int kGeneratedDays = 254;

long CurrentYearOffered() {
  using namespace std::chrono;
  const year_month_day today{floor<days>(system_clock::now())};
  const long y = static_cast<int>(today.year());
  return y < kFirstYear ? kFirstYear : (y > kLastYear ? kLastYear : y);
}

// Entries 1 to 254 get the weekdays from start on, each a valid school day;
// entry 255 stays empty. The table starts zeroed so that the bytes nobody
// fills are written as zeros.
SchoolCalendarTable FillCalendar(DayNumber start) {
  const SchoolCalendarTable table = WeekdaysFrom(start);
  // Each day shows in the box as it is entered.
  for (int s = 1; s <= kGeneratedDays; ++s) WriteAt(37, 13, table[s].dateText(), StandardAttr());
  return table;
}

}  // namespace

void GenerateCalendar() {
  const std::string name = NewFileNameEntry("CAL");
  if (name.empty()) return;

  ClearScreen();
  const NumberResult year = ReadNumber(15, 12, " What year are you creating a calendar for ?  ", 4,
                                       kFirstYear, kLastYear, CurrentYearOffered());
  if (year.lastKey == key::Esc) {
    ClearScreen();
    return;
  }

  ClearScreen();
  const PickResult month = MonthPicker("Which month starts the school year?   ");
  if (month.lastKey == key::Esc) {
    ClearScreen();
    return;
  }
  const std::string monthName = MonthNames[static_cast<size_t>(month.item - 1)];

  // The day prompt has no way out: Esc goes on with the number shown.
  long day = 1;
  DayNumber start = 0;
  for (;;) {
    ClearScreen();
    day = ReadNumber(20, 12, " What day of " + monthName + " starts the year? ", 2, 1, 31, day)
              .value;
    start = DayNumberOfDate(static_cast<int>(year.value), month.item, static_cast<int>(day));
    const int wd = WeekdayOf(start);
    if (wd >= 1 && wd <= 5) break;
    ClearScreen();
    Message(8, 12, " This date is not a week day - No calendar created, try again! ");
  }

  ClearScreen();
  DrawBox(30, 12, 50, 14, Frame::Single, StandardAttr());
  const SchoolCalendarTable table = FillCalendar(start);

  // A failed write has said so already; there is no file to revise then.
  if (WriteCalendar(name, table, procedure_name::CalendarGeneration, {WholeFileLine("", BaseName(name))}) != 0)
    return;
  ReviseCalendar(name);
}

}  // namespace rq

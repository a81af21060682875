// Print Calendar: the school days week by week, Monday to Friday, and the
// counts of school, institute, workshop and conference days.
#include "calendar/calendar_procedures.h"
#include "calendar/dates.h"
#include "data/calendar_file.h"
#include "file_procedures/data_file_dialogue.h"
#include "platform/files/file_names.h"
#include "print/print_job.h"
#include "ui/colours.h"
#include "ui/draw.h"
#include "ui/file_browser.h"

namespace rq {

namespace {

constexpr int kPrintedDays = 254;
const std::string kMargin(12, ' ');

std::string Padded(std::string s, size_t width) {
  s.resize(width, ' ');
  return s;
}

// Date text, a space, the code, two spaces: 12 characters.
std::string DayCell(const CalendarEntry& e) {
  const char c = e.codeChar();
  return Padded(e.dateText(), 8) + " " + std::string(1, c ? c : ' ') + "  ";
}

// Prints the week rows up to the end of the week of the first "E" day, or
// all 254 days.
void PrintWeeks(PrintJob& job, const SchoolCalendarTable& table) {
  int w = WeekdayOf(DayNumberOfText(table[1].dateText()));
  std::string line;
  for (int i = 0; i < w; ++i) line += kMargin;
  for (int j = 1; j <= kPrintedDays; ++j) {
    line += DayCell(table[j]);
    if (++w > 5) {
      w = 1;
      job.line(line);
      line = kMargin;
    }
    if (w == 1 && table[j].codeChar() == 'E') break;
  }
  job.line(line);
}

void PrintCounts(PrintJob& job, const SchoolCalendarTable& table) {
  int school = 0, institute = 0, workshop = 0, conference = 0;
  for (int j = 1; j <= kPrintedDays; ++j) {
    switch (table[j].codeChar()) {
      case ' ': ++school; break;
      case 'K': ++institute; break;
      case 'W': ++workshop; break;
      case 'C': ++conference; break;
      default: break;
    }
  }
  job.line("              Number of SCHOOL DAYS     = " + std::to_string(school));
  job.line("              Number of INSTITUTE DAYS  = " + std::to_string(institute));
  job.line("              Number of WORK SHOP DAYS  = " + std::to_string(workshop));
  job.line("              Number of CONFERENCE DAYS = " + std::to_string(conference));
}

}  // namespace

void PrintCalendar() {
  BrowseResult pick;
  SchoolCalendarTable table;
  // A typed name that does not exist: the browser comes back.
  do {
    ClearScreen();
    TitleBox(" Select Calendar to Print ");
    pick = BrowseFiles("*.CAL");
    if (!pick.chosen) {
      ClearScreen();
      return;
    }
    ClearScreen();
  } while (!ReadCalendar(pick.path, table));
  const std::string name = BaseName(ResolveName(pick.path));
  PrintJob job("Calendar " + name);
  // Not ready: the printer's message has been shown; back to the menu.
  if (!job.ready()) {
    ClearScreen();
    return;
  }
  DrawBox(15, 9, 65, 15, Frame::Single, HelpAttr());
  WriteCentredIn(15, 65, 12, "Please Wait - Printing Calendar File", HelpAttr());

  job.titleLine();
  job.line("");
  // The name as it stands on disk, without its directory.
  job.line("            Calendar " + name);
  job.line("");
  job.line("            Monday      Tuesday     Wednesday   Thursday    Friday");
  job.line("");
  PrintWeeks(job, table);
  PrintCounts(job, table);
  job.raw("\x0c");
  job.finish(AfterPrinting::Return);
  ClearScreen();
}

}  // namespace rq

// Print Calendar: the school days week by week, Monday to Friday, and the
// counts of school, institute, workshop and conference days.
#include "calendar/calendar_procedures.h"
#include "calendar/dates.h"
#include "data/calendar_file.h"
#include "file_procedures/data_file_dialogue.h"
#include "platform/file_names.h"
#include "print/printer.h"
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
void PrintWeeks(const SchoolCalendarTable& table) {
  int w = WeekdayOf(DayNumberOfText(table[1].dateText()));
  std::string line;
  for (int i = 0; i < w; ++i) line += kMargin;
  for (int j = 1; j <= kPrintedDays; ++j) {
    line += DayCell(table[j]);
    if (++w > 5) {
      w = 1;
      PrintLine(line);
      line = kMargin;
    }
    if (w == 1 && table[j].codeChar() == 'E') break;
  }
  PrintLine(line);
}

void PrintCounts(const SchoolCalendarTable& table) {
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
  PrintLine("              Number of SCHOOL DAYS     = " + std::to_string(school));
  PrintLine("              Number of INSTITUTE DAYS  = " + std::to_string(institute));
  PrintLine("              Number of WORK SHOP DAYS  = " + std::to_string(workshop));
  PrintLine("              Number of CONFERENCE DAYS = " + std::to_string(conference));
}

}  // namespace

void PrintCalendar() {
  BrowseResult pick;
  // A typed name that does not exist: never print the table left from
  // before; the browser comes back instead.
  do {
    ClearScreen();
    TitleBox(" Select Calendar to Print ");
    pick = BrowseFiles("*.CAL");
    if (!pick.chosen) {
      ClearScreen();
      return;
    }
    ClearScreen();
  } while (!ReadCalendar(pick.path));
  DrawBox(15, 9, 65, 15, Frame::Single, HelpAttr());
  WriteCentredIn(15, 65, 12, "Please Wait - Printing Calendar File", HelpAttr());

  const SchoolCalendarTable& table = SchoolCalendar();
  const std::string name = BaseName(ResolveName(pick.path));
  PrintJobName("Calendar " + name);
  PrintTitleLine();
  PrintLine("");
  // The name as it stands on disk, without its directory.
  PrintLine("            Calendar " + name);
  PrintLine("");
  PrintLine("            Monday      Tuesday     Wednesday   Thursday    Friday");
  PrintLine("");
  PrintWeeks(table);
  PrintCounts(table);
  PrintRaw("\x0c");
  EndPrintJob();
  ClearScreen();
}

}  // namespace rq

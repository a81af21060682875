// Print Calendar: the school days week by week, Monday to Friday, and the
// counts of school, institute, workshop and conference days.
#include "calendar/calendar_procedures.h"
#include "calendar/dates.h"
#include "data/calendar_file.h"
#include "platform/file_names.h"
#include "print/printer.h"
#include "ui/colours.h"
#include "ui/draw.h"
#include "ui/file_browser.h"

namespace rq {

namespace {

constexpr int kPrintedDays = 254;
const std::string kMargin(12, ' ');

std::string padded(std::string s, size_t width) {
  s.resize(width, ' ');
  return s;
}

// Date text, a space, the code, two spaces: 12 characters.
std::string dayCell(const CalendarEntry& e) {
  const char c = e.codeChar();
  return padded(e.dateText(), 8) + " " + std::string(1, c ? c : ' ') + "  ";
}

// Prints the week rows up to the end of the week of the first "E" day, or
// all 254 days.
void printWeeks(const SchoolCalendarTable& table) {
  int w = WeekdayOf(DayNumberOfText(table[1].dateText()));
  std::string line;
  for (int i = 0; i < w; ++i) line += kMargin;
  for (int j = 1; j <= kPrintedDays; ++j) {
    line += dayCell(table[j]);
    if (++w > 5) {
      w = 1;
      PrintLine(line);
      line = kMargin;
    }
    if (w == 1 && table[j].codeChar() == 'E') break;
  }
  PrintLine(line);
}

void printCounts(const SchoolCalendarTable& table) {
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
    clearScreen();
    titleBox(" Select Calendar to Print ");
    pick = browseFiles("*.CAL");
    if (!pick.chosen) {
      clearScreen();
      return;
    }
    clearScreen();
  } while (!ReadCalendar(pick.path));
  drawBox(15, 9, 65, 15, Frame::Single, helpAttr());
  writeCentredIn(15, 65, 12, "Please Wait - Printing Calendar File", helpAttr());

  const SchoolCalendarTable& table = SchoolCalendar();
  const std::string name = baseName(resolveName(pick.path));
  PrintJobName("Calendar " + name);
  PrintTitleLine();
  PrintLine("");
  // The name as it stands on disk, without its directory.
  PrintLine("            Calendar " + name);
  PrintLine("");
  PrintLine("            Monday      Tuesday     Wednesday   Thursday    Friday");
  PrintLine("");
  printWeeks(table);
  printCounts(table);
  PrintRaw("\x0c");
  EndPrintJob();
  clearScreen();
}

}  // namespace rq

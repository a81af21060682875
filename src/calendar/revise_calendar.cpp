// Revise Calendar: walks the entries of a master calendar one by one and
// takes a master calendar code for each; "E" ends the school year there.
#include "calendar/calendar_procedures.h"
#include "calendar/dates.h"
#include "calendar/typed_date.h"
#include "data/calendar_file.h"
#include "data/day_codes.h"
#include "file_procedures/data_file_dialogue.h"
#include "file_procedures/held_file.h"
#include "platform/console/console.h"
#include "platform/console/keys.h"
#include "platform/files/file_names.h"
#include "records/change_lines.h"
#include "records/record_change.h"
#include "ui/colours.h"
#include "ui/draw.h"
#include "ui/field_reader.h"
#include "ui/file_browser.h"
#include "ui/notice.h"
#include "ui/path_text.h"

namespace rq {

namespace {

// Inside the frame of the title box (columns 6 to 74).
constexpr size_t kBoxInside = 67;
// The save question's field is the last column of the screen at the most.
constexpr size_t kSaveQuestionRoom = kScreenCols - 7;
// Entry 254 is left to the end-of-school fill.
constexpr int kLastEditable = 253;
constexpr int kCodePauseMs = 200;
constexpr int kWeekdayCol = 52;
constexpr int kCountRow = 25;

// The master calendar codes are the ones typed here.
bool IsRevisionCode(int k) {
  const DayCode* d = DayCodeOfKey(k);
  return d && d->masterCalendar;
}

void DrawRevisionScreen(const std::string& name) {
  const uint8_t help = HelpAttr();
  DrawBox(2, 8, 78, 24, Frame::Single, help);
  WriteCentredIn(2, 78, 9, "Valid Master Calendar Codes", help);
  struct Line { int row; const char* text; };
  static const Line lines[] = {
      {12, "' '  - Valid School Day (use space bar to overwrite old code)"},
      {13, "'W' - Teacher's Workshop - does not count as school day"},
      {14, "'H' - Holiday - no charge"},
      {15, "'E' - End of School"},
      {16, "'C' - Parent Conference - does not count as school day"},
      {17, "'S' - Snow or other Emergency - no charges"},
      {18, "'D' - Schedule Half Day"},
      {19, "'K' - Institute Day - scheduled half day but counts as full day"},
      {21, " Use either the BACKSPACE or the LEFT ARROW keys move backwards"},
      {22, " Press ESC when finished or to quit editing this calendar"},
  };
  for (const Line& l : lines) WriteAt(4, l.row, l.text, help);

  DrawBox(6, 2, 74, 6, Frame::Single, StandardAttr());
  const std::string title = "Input for ";
  WriteCentredIn(6, 74, 3, title + FitPath(name, kBoxInside - title.size()), StandardAttr());
}

const char* const kWeekdays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

// Beside the code, where the fixed line leaves room: the entry's weekday.
std::string WeekdayShown(const CalendarEntry& e) {
  const std::string date = e.dateText();
  std::string shown = date.size() == 8 ? kWeekdays[WeekdayOf(DayNumberOfText(date))] : "";
  shown.resize(9, ' ');
  return shown;
}

// Below the box: what the calendar holds as it stands now.
void ShowCounts(const SchoolCalendarTable& table) {
  int schoolDays = 0, halfDays = 0, holidays = 0;
  for (int i = 1; i <= kCalendarEntries; ++i) {
    if (table[i].date.length == 0) continue;
    const DayCode* d = FindDayCode(table[i].codeChar());
    if (d && d->enrolled != DayShare::None) ++schoolDays;
    if (d && d->enrolled == DayShare::Half) ++halfDays;
    if (table[i].codeChar() == 'H') ++holidays;
  }
  const std::string counts = std::to_string(schoolDays) + " school days, " + std::to_string(halfDays) +
                             " half days, " + std::to_string(holidays) + " holidays";
  WriteAt(1, kCountRow, std::string(kScreenCols, ' '), StandardAttr());
  WriteCentred(kCountRow, counts, StandardAttr());
}

std::string CodeShown(const CalendarEntry& e) {
  const char c = e.codeChar();
  return std::string(1, c ? c : ' ');
}

// One editing pass from entry 1; returns the key that ended it and leaves
// p on the entry after the last one marked.
int EditPass(SchoolCalendarTable& table, int& p) {
  p = 1;
  TypedDate typed;
  for (;;) {
    WriteAt(50, 5, CodeShown(table[p]), HelpAttr());
    WriteAt(25, 5, " Input code for " + table[p].dateText() + " ", StandardAttr());
    WriteAt(kWeekdayCol, 5, WeekdayShown(table[p]), StandardAttr());
    ShowCounts(table);
    const int k = key::Upper(ReadKey());
    // A date typed goes to its entry, as in the pickers of dates.
    if (IsDateKey(k)) {
      if (int i = typed.type(static_cast<char>(k), table, kLastEditable)) p = i;
      continue;
    }
    typed.clear();
    if (IsRevisionCode(k)) {
      table[p].setCode(static_cast<char>(k));
      WriteAt(50, 5, CodeShown(table[p]), HelpAttr());
      ++p;
      PauseMs(kCodePauseMs);
    } else if (k == key::Backspace || k == key::Left) {
      if (p > 1) --p;
    } else if (k == key::Right) {
      ++p;
    }
    if (k == 'E' || k == key::Esc || p > kLastEditable) return k;
  }
}

}  // namespace

void ReviseCalendar(const std::string& calendarName) {
  std::string name = calendarName;
  HeldFile held;
  SchoolCalendarTable table;
  for (;;) {
    if (calendarName.empty()) {
      ClearScreen();
      TitleBox(" Select Calendar to Revise ");
      const BrowseResult pick = BrowseFiles("*.CAL");
      if (!pick.chosen) {
        ClearScreen();
        return;
      }
      name = pick.path;
    }
    ClearScreen();
    if (held.hold(name)) {
      held.noteLoaded();
      if (ReadCalendar(name, table)) break;
    }
    // A name that does not exist, or a calendar another copy is revising:
    // one from the browser goes back to it.
    if (!calendarName.empty()) {
      ClearScreen();
      return;
    }
  }
  DrawRevisionScreen(name);
  const SchoolCalendarTable before = table;

  int p = 1;
  if (EditPass(table, p) == 'E') {
    for (int i = p; i <= kCalendarEntries; ++i) table[i].setCode('E');
  }

  ClearScreen();
  const std::string ask = "Do you wish to save these changes to ";
  const YesNoResult save = ReadYesNo(
      7, 12, ask + FitPath(name, kSaveQuestionRoom - ask.size() - 2) + "? ", Offered::Yes);
  // Esc leaves without saving, whatever the field showed.
  if (save.yes && save.lastKey != key::Esc) {
    ClearScreen();
    const std::vector<JournalLine> lines = CalendarChangeLines(before, table);
    if (WriteCalendar(name, table, procedure_name::CalendarRevision, lines, held.loaded()) == 0)
      NoticeAtNextKey(kNoticeRow, " " + BaseName(name) + " saved: " + std::to_string(lines.size()) +
                                      (lines.size() == 1 ? " day changed " : " days changed "));
  }
  ClearScreen();
}

}  // namespace rq

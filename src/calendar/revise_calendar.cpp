// Revise Calendar: walks the entries of a master calendar one by one and
// takes a master calendar code for each; "E" ends the school year there.
#include "calendar/calendar_procedures.h"
#include "data/calendar_file.h"
#include "data/day_codes.h"
#include "data/held_file.h"
#include "platform/console.h"
#include "platform/keys.h"
#include "ui/colours.h"
#include "ui/draw.h"
#include "ui/field_reader.h"
#include "ui/file_browser.h"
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

// The master calendar codes are the ones typed here.
bool isRevisionCode(int k) {
  const DayCode* d = DayCodeOfKey(k);
  return d && d->masterCalendar;
}

void drawRevisionScreen(const std::string& name) {
  const uint8_t help = helpAttr();
  drawBox(2, 8, 78, 24, Frame::Single, help);
  writeCentredIn(2, 78, 9, "Valid Master Calendar Codes", help);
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
  for (const Line& l : lines) writeAt(4, l.row, l.text, help);

  drawBox(6, 2, 74, 6, Frame::Single, standardAttr());
  const std::string title = "Input for ";
  writeCentredIn(6, 74, 3, title + fitPath(name, kBoxInside - title.size()), standardAttr());
}

std::string codeShown(const CalendarEntry& e) {
  const char c = e.codeChar();
  return std::string(1, c ? c : ' ');
}

// One editing pass from entry 1; returns the key that ended it and leaves
// p on the entry after the last one marked.
int editPass(int& p) {
  SchoolCalendarTable& table = SchoolCalendar();
  p = 1;
  for (;;) {
    writeAt(50, 5, codeShown(table[p]), helpAttr());
    writeAt(25, 5, " Input code for " + table[p].dateText() + " ", standardAttr());
    const int k = key::upper(readKey());
    if (isRevisionCode(k)) {
      table[p].setCode(static_cast<char>(k));
      writeAt(50, 5, codeShown(table[p]), helpAttr());
      ++p;
      pauseMs(kCodePauseMs);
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
  for (;;) {
    if (calendarName.empty()) {
      clearScreen();
      titleBox(" Select Calendar to Revise ");
      const BrowseResult pick = browseFiles("*.CAL");
      if (!pick.chosen) {
        clearScreen();
        return;
      }
      name = pick.path;
    }
    clearScreen();
    if (held.hold(name)) {
      held.noteLoaded();
      if (ReadCalendar(name)) break;
    }
    // A name that does not exist, or a calendar another copy is revising:
    // never edit the table left from before. One from the browser goes
    // back to it.
    if (!calendarName.empty()) {
      clearScreen();
      return;
    }
  }
  drawRevisionScreen(name);

  int p = 1;
  if (editPass(p) == 'E') {
    for (int i = p; i <= kCalendarEntries; ++i) SchoolCalendar()[i].setCode('E');
  }

  clearScreen();
  const std::string ask = "Do you wish to save these changes to ";
  const YesNoResult save = readYesNo(
      7, 12, ask + fitPath(name, kSaveQuestionRoom - ask.size() - 2) + "? ", true);
  // Esc leaves without saving, whatever the field showed.
  if (save.yes && save.lastKey != key::Esc && held.unchangedOnDisk()) {
    clearScreen();
    WriteCalendar(name);
  }
  clearScreen();
}

}  // namespace rq

// Mass Update: one calendar code over a range of days for every student
// of the classes the user agrees to; transfer codes stay.
#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "calendar/calendar_procedures.h"
#include "data/calendar_file.h"
#include "data/name_order.h"
#include "data/class_file.h"
#include "data/day_code_legends.h"
#include "data/day_codes.h"
#include "file_procedures/data_file_dialogue.h"
#include "file_procedures/held_file.h"
#include "platform/threads/flush_pool.h"
#include "platform/files/file_stamp.h"
#include "platform/files/folders.h"
#include "platform/console/keys.h"
#include "records/change_lines.h"
#include "records/record_change.h"
#include "ui/colours.h"
#include "ui/draw.h"
#include "ui/notice.h"
#include "ui/field_reader.h"
#include "ui/file_browser.h"
#include "ui/list_picker.h"
#include "ui/path_text.h"
#include "ui/pickers.h"

namespace rq {

namespace {

constexpr const char* kEscLine = " Press ESC to QUIT ";

// A picker under a title with the Esc line on row 24; 0 on Esc.
int PickUnderTitle(const std::string& title, const std::vector<std::string>& items) {
  TitleBox(title);
  WriteCentred(24, kEscLine, ErrorAttr());
  ListPickerLayout layout;
  layout.firstRow = 5;
  layout.visibleRows = items.size() < 17 ? static_cast<int>(items.size()) : 17;
  const PickResult r = PickFromList(items, layout);
  return r.lastKey == key::Esc ? 0 : r.item;
}

// The last entry among 1 to 254 with this date text; 0 when none.
int LastEntryDated(const SchoolCalendarTable& table, const std::string& date) {
  int found = 0;
  for (int i = 1; i <= kLastListedDay; ++i)
    if (table[i].dateText() == date) found = i;
  return found;
}

// One class's step once its students' codes are set: the range's code
// into its class calendar, then the class file, each journalled: the
// calendar with one line for the range, the class with one line for each
// student whose codes changed, old and new codes day by day (an empty
// slot's codes follow the calendar's, and get no line). The calendar
// takes the code too, so a student transferred in later starts from it and
// never gets the snow day as a school day; it goes first, so the class file
// is never ahead of it. 0 or the status of the write that failed, which
// has told it on the screen.
int WriteClassRange(const std::string& classFileName, const ClassRosterTable& before,
                    const ClassRosterTable& roster, SchoolCalendarTable& calendar, int a, int b, char code,
                    const FileStamp* unchanged, FlushPool* pool) {
  const SchoolCalendarTable calendarBefore = calendar;
  for (int i = a; i <= b; ++i) calendar[i].setCode(code);
  if (int e = WriteCalendar(ClassCalendarName(classFileName), calendar, procedure_name::MassUpdate,
                            CalendarRangeLines(calendarBefore, calendar, a, b), nullptr, pool))
    return e;
  std::vector<JournalLine> lines;
  for (int slot = 1; slot <= kRosterSlots; ++slot) {
    if (!roster[slot].inUse()) continue;
    std::vector<JournalLine> l =
        StudentChangeLines(slot, before[slot], roster[slot], calendar, DayLines::OneRange);
    lines.insert(lines.end(), l.begin(), l.end());
  }
  return WriteClass(classFileName, roster, procedure_name::MassUpdate, lines, unchanged, pool);
}

}  // namespace

bool UpdateClassDays(const std::string& classFileName, const std::string& firstDate,
                     const std::string& lastDate, char code, FlushPool* pool) {
  // A class another copy is working on is skipped; the run goes on. With a
  // flushing pool standing the lock is kept until the class is on disk.
  auto held = std::make_shared<HeldFile>();
  if (!held->hold(classFileName)) return false;
  held->noteLoaded();
  ClassRosterTable roster;
  if (ReadClass(classFileName, roster) != ReadClassResult::Read) return false;

  // The dates are looked up in the class's own calendar.
  SchoolCalendarTable table;
  if (!ReadCalendar(ClassCalendarName(classFileName), table)) {
    Message(29, 12, " No update performed on this class! ");
    return false;
  }
  const int a = LastEntryDated(table, firstDate);
  const int b = LastEntryDated(table, lastDate);
  if (a == 0 || b == 0) {
    Message(29, 12, " Dates not found in class calendar! ");
    Message(29, 12, " No update performed on this class! ");
    return false;
  }

  auto before = std::make_unique<ClassRosterTable>(roster);
  for (int slot = 1; slot <= kRosterSlots; ++slot) {
    StudentRecord& s = roster[slot];
    for (int i = a; i <= b; ++i)
      if (MassUpdateMayChange(s.dayCode(i))) s.setDayCode(i, code);
  }
  ClearScreen();
  // Checked before the class calendar is written, and again for the class
  // just before its rename.
  const bool written =
      held->unchangedOnDisk() &&
      WriteClassRange(classFileName, *before, roster, table, a, b, code, held->loaded(), pool) == 0;
  // The calendar may be in the pool's batch even when the class file
  // failed: the lock stays until the batch is done either way.
  if (pool) pool->keepUntilDone(held);
  return written;
}

void MassUpdate() {
  ClearScreen();
  const std::vector<const DayCode*> codes = MassUpdateCodes();
  std::vector<std::string> codeTexts;
  for (const DayCode* c : codes) codeTexts.push_back(MassUpdateItemText(c->code));
  const int codePick = PickUnderTitle(" Select Code Letter To Apply ", codeTexts);
  if (codePick == 0) return;
  const char code = codes[static_cast<size_t>(codePick - 1)]->code;

  // The classes are those of the folder the run started in, wherever the
  // browser went to find the calendar.
  const std::string here = WorkingDirectory();
  BrowseResult pick;
  SchoolCalendarTable master;
  // A typed name that does not exist: the browser comes back.
  do {
    ClearScreen();
    TitleBox(" Select Calendar to Revise ");
    pick = BrowseFiles("*.CAL");
    ReturnToDirectory(here);
    if (!pick.chosen) {
      ClearScreen();
      return;
    }
    ClearScreen();
  } while (!ReadCalendar(pick.path, master));
  const std::string calendarName = pick.path;
  const std::vector<std::string> dates = DayList(master);

  ClearScreen();
  const int first = DayPicker(" Select FIRST Day to UPDATE ", dates);
  if (first == 0) return;
  ClearScreen();
  // A range of one day, or one a little later, is then one Enter or a few
  // keys away.
  const int last = DayPicker(" Select LAST Day to UPDATE ", dates, first);
  if (last == 0) return;
  if (last < first) {
    ClearScreen();
    Message(10, 12, " The FIRST day for modification must precede the LAST day! ");
    return;
  }

  ClearScreen();
  const std::string firstDate = master[first].dateText();
  const std::string lastDate = master[last].dateText();

  // The list is taken once, before any class is rewritten, so each file is
  // offered exactly once, in name order.
  const std::vector<std::string> classes = FilesInNameOrder("*.g*");
  bool answer = false;
  int updated = 0;
  // Each accepted class's flush and rename go to the pool while the next
  // class is asked about; a class whose flush failed is told as soon as
  // it is known, and the run is done only when every class is on disk.
  FlushPool pool;
  // Each batch's class and its calendar as they stood before it, so that a
  // batch that failed is told in the journal as not landed, the calendar
  // too when it was not replaced.
  struct Sent {
    std::string classFile;
    FileStamp calendarBefore;
  };
  std::map<size_t, Sent> sent;
  std::vector<FlushPool::Failure> allFailed;
  auto tellFailures = [&](const std::vector<FlushPool::Failure>& failed) {
    for (size_t f = 0; f < failed.size(); ++f) {
      ClearScreen();
      MessageCentred(" Error writing file - nothing changed ");
    }
    allFailed.insert(allFailed.end(), failed.begin(), failed.end());
  };
  for (size_t n = 0; n < classes.size(); ++n) {
    tellFailures(pool.failures());
    ClearScreen();
    const std::string ask = "Do you wish to revise class ";
    const YesNoResult r = ReadYesNo(
        17, 12, ask + FitPath(classes[n], kScreenCols - 17 - ask.size() - 2) + "? ", answer ? Offered::Yes : Offered::No);
    if (n == 0 && r.lastKey == key::Esc) {
      ClearScreen();
      return;
    }
    answer = r.yes;
    if (answer) {
      const FileStamp calendarBefore = StampOf(ClassCalendarName(classes[n]));
      if (UpdateClassDays(classes[n], firstDate, lastDate, code, &pool)) ++updated;
      sent[pool.endBatch()] = Sent{classes[n], calendarBefore};
    }
  }
  const std::vector<FlushPool::Failure> failed = pool.finish();
  tellFailures(failed);
  // Appended once every batch is done, straight to the journal: after the
  // lines of the changes they tell of.
  for (const FlushPool::Failure& f : allFailed) {
    auto at = sent.find(f.batch);
    if (at == sent.end()) continue;
    const std::string calendarFile = ClassCalendarName(at->second.classFile);
    if (StampOf(calendarFile) == at->second.calendarBefore)
      RecordNotLanded({procedure_name::MassUpdate, calendarFile, {}}, NotLandedReason(f.error));
    RecordNotLanded({procedure_name::MassUpdate, at->second.classFile, {}}, NotLandedReason(f.error));
  }
  updated = std::max(0, updated - static_cast<int>(failed.size()));
  NoticeAtNextKey(kNoticeRow, " Mass update: " + std::string(1, code) + " set " + firstDate + " to " + lastDate +
                                  " in " + std::to_string(updated) + (updated == 1 ? " class " : " classes "));

  ClearScreen();
  const std::string before = " Now go manually update ", after = " if applicable ";
  Message(10, 12,
          before + FitPath(calendarName, kScreenCols - 9 - before.size() - after.size()) + after);
}

}  // namespace rq

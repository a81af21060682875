/*
 * Compares records and calendars field by field or entry by entry and turns each difference into a
 * journal line with its old and new text. The lines are only returned here; nothing is written to
 * disk. Student changes start from one shared line holding slot and name, which is copied for each
 * difference and then filled in. Calendar entries are counted from 1 to kCalendarEntries, and
 * their dates become ISO text on the way out.
 */
#include "records/change_lines.h"

#include <cctype>

namespace rq {

namespace {

// A calendar's "MM/DD/YY" as "YYYY-MM-DD"; anything else as it is.
std::string IsoOfDateText(const std::string& text) {
  // The cast matters because isdigit is undefined for a negative char, which a CP437 byte above
  // 127 can be. The index is not checked here, so the length test must come first.
  auto digits = [&](size_t at) { return std::isdigit(static_cast<unsigned char>(text[at])) != 0; };
  if (text.size() != 8 || text[2] != '/' || text[5] != '/') return text;
  for (size_t at : {0, 1, 3, 4, 6, 7})
    if (!digits(at)) return text;
  // The calendar's own reading of a two-digit year.
  const int yy = std::stoi(text.substr(6, 2));
  // "12/01/26" gives 2000 + 26 and so "2026-12-01"; "09/05/78" gives "1978-09-05". Month and day
  // are not range-checked.
  return std::to_string(yy < 78 ? 2000 + yy : 1900 + yy) + "-" + text.substr(0, 2) + "-" + text.substr(3, 2);
}

std::string CodeText(char code) { return std::string(1, code); }

// A field as the office reads it: the blanks a new slot is filled with,
// or that pad a value, are no part of it.
std::string Trimmed(std::string text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\0')) text.pop_back();
  return text;
}

// Both sides are trimmed before the comparison, so a field that differs only in trailing blanks or
// NULs adds no line.
template <size_t N>
void AddField(std::vector<JournalLine>& lines, const JournalLine& who, const char* name,
              const TextField<N>& before, const TextField<N>& after) {
  const std::string was = Trimmed(before.str()), is = Trimmed(after.str());
  if (was == is) return;
  JournalLine l = who;
  l.field = name;
  l.oldValue = was;
  l.newValue = is;
  lines.push_back(l);
}

}  // namespace

std::string JournalDate(const SchoolCalendarTable& calendar, int entry) {
  const std::string date = calendar[entry].dateText();
  return date.empty() ? "day " + std::to_string(entry) : IsoOfDateText(date);
}

std::string JournalRange(const SchoolCalendarTable& calendar, int first, int last) {
  return first == last ? JournalDate(calendar, first) : JournalDate(calendar, first) + "/" + JournalDate(calendar, last);
}

std::vector<JournalLine> StudentChangeLines(int slot, const StudentRecord& before,
                                            const StudentRecord& after,
                                            const SchoolCalendarTable& calendar, DayLines days) {
  std::vector<JournalLine> lines;
  JournalLine who;
  who.slot = std::to_string(slot);
  // The name is the new one, except when the change empties a used slot: then only the old record
  // still tells who was there.
  who.student = PickListLine(after.inUse() || !before.inUse() ? after : before);
  AddField(lines, who, "first name", before.firstName, after.firstName);
  AddField(lines, who, "last name", before.lastName, after.lastName);
  AddField(lines, who, "sex", before.sex, after.sex);
  AddField(lines, who, "street", before.street, after.street);
  AddField(lines, who, "city", before.city, after.city);
  AddField(lines, who, "bus route", before.busRoute, after.busRoute);
  AddField(lines, who, "phone prefix", before.phonePrefix, after.phonePrefix);
  AddField(lines, who, "phone number", before.phoneNumber, after.phoneNumber);
  AddField(lines, who, "attendance code", before.attendanceCode, after.attendanceCode);
  AddField(lines, who, "parent's name", before.parentName, after.parentName);
  // Zero can stand for "no change found" because entries count from 1.
  int first = 0, last = 0;
  for (int i = 1; i <= kCalendarEntries; ++i) {
    if (before.dayCode(i) == after.dayCode(i)) continue;
    if (first == 0) first = i;
    last = i;
    // For one range this loop only finds the two ends; the codes are gathered below once both are
    // known.
    if (days == DayLines::OneRange) continue;
    JournalLine l = who;
    l.field = "day code";
    l.date = JournalDate(calendar, i);
    l.oldValue = CodeText(before.dayCode(i));
    l.newValue = CodeText(after.dayCode(i));
    lines.push_back(l);
  }
  if (days == DayLines::OneRange && first != 0) {
    JournalLine l = who;
    l.field = first == last ? "day code" : "day codes";
    l.date = JournalRange(calendar, first, last);
    // Unchanged days in between are included, so a code's position tells its day: changes on
    // entries 3 and 5 give three codes, the middle one the same in old and new.
    for (int i = first; i <= last; ++i) {
      l.oldValue += CodeText(before.dayCode(i));
      l.newValue += CodeText(after.dayCode(i));
    }
    lines.push_back(l);
  }
  return lines;
}

std::vector<JournalLine> CalendarChangeLines(const SchoolCalendarTable& before,
                                             const SchoolCalendarTable& after) {
  std::vector<JournalLine> lines;
  for (int i = 1; i <= kCalendarEntries; ++i) {
    if (before[i] == after[i]) continue;
    JournalLine l;
    l.field = "calendar code";
    // Dated by the calendar as it will be saved, not as it was loaded.
    l.date = JournalDate(after, i);
    l.oldValue = before[i].code.str();
    l.newValue = after[i].code.str();
    lines.push_back(l);
  }
  return lines;
}

std::vector<JournalLine> CalendarRangeLines(const SchoolCalendarTable& before,
                                            const SchoolCalendarTable& after, int first, int last) {
  JournalLine l;
  l.field = first == last ? "calendar code" : "calendar codes";
  l.date = JournalRange(after, first, last);
  bool changed = false;
  for (int i = first; i <= last; ++i) {
    // An entry without a code is a blank in the row of codes.
    const std::string was = before[i].code.str(), is = after[i].code.str();
    // Without the blank, the codes after an empty entry would move up and no longer line up with
    // their dates.
    l.oldValue += was.empty() ? " " : was;
    l.newValue += is.empty() ? " " : is;
    changed = changed || !(before[i] == after[i]);
  }
  // The texts were built along the way, so a range set to what it already held is dropped only
  // here.
  if (!changed) return {};
  return {l};
}

}  // namespace rq

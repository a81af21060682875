/*
 * Turns the differences between two states of a student record or a class calendar into journal
 * lines, and writes nothing itself. A student's comparison starts from one template line holding
 * the slot and name, and copies it for each difference found, so its lines agree on whom they
 * concern. Text fields go through AddField, which ignores padding, while day codes are compared as
 * they are. Unchanged input gives an empty list, which AppendJournal accepts without touching the
 * journal.
 */
#include "records/change_lines.h"

namespace rq {

namespace {

// The date of entry i, or "day N" for an entry without one.
std::string DateOf(const SchoolCalendarTable& calendar, int i) {
  std::string date = calendar[i].dateText();
  return date.empty() ? "day " + std::to_string(i) : date;
}

// A field as the office reads it: the blanks a new slot is filled with,
// or that pad a value, are no part of it.
std::string Trimmed(std::string text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\0')) text.pop_back();
  return text;
}

// Both sides must have the same N, so fields of different capacity do not compile here. The values
// are compared trimmed, so "ADA" against "ADA  " adds no line, and a field cleared to blanks is
// journalled with an empty new value.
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

std::vector<JournalLine> StudentChangeLines(int slot, const StudentRecord& before,
                                            const StudentRecord& after,
                                            const SchoolCalendarTable& calendar) {
  std::vector<JournalLine> lines;
  JournalLine who;
  who.slot = std::to_string(slot);
  // The name comes from the new record unless only the old one was in use: a student taken out of
  // the slot is still named in the journal, and one put into an empty slot appears under the new
  // name.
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
  // Entries count from 1, and kCalendarEntries itself is included.
  for (int i = 1; i <= kCalendarEntries; ++i) {
    if (before.dayCode(i) == after.dayCode(i)) continue;
    JournalLine l = who;
    l.field = "day code";
    l.date = DateOf(calendar, i);
    l.oldValue = std::string(1, before.dayCode(i));
    l.newValue = std::string(1, after.dayCode(i));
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
    l.date = DateOf(after, i);
    l.oldValue = before[i].code.str();
    l.newValue = after[i].code.str();
    lines.push_back(l);
  }
  return lines;
}

JournalLine RangeLine(const std::string& field, const std::string& firstDate, const std::string& lastDate,
                      char code) {
  JournalLine l;
  l.field = field;
  // A range of one day is written as a single date: "09/08/26" twice gives "09/08/26", while
  // "09/08/26" and "09/11/26" give "09/08/26-09/11/26".
  l.date = firstDate == lastDate ? firstDate : firstDate + "-" + lastDate;
  l.newValue = std::string(1, code);
  return l;
}

}  // namespace rq

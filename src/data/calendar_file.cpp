#include "data/calendar_file.h"

#include "platform/files/file_reading.h"
#include "platform/files/replacing_save.h"

namespace rq {

MonthRange MonthRangeOf(const SchoolCalendarTable& table, const std::string& monthText) {
  MonthRange r;
  // Entry 255 never holds a generated day, so it is never searched.
  for (int i = 1; i <= kCalendarEntries - 1; ++i) {
    // The first two characters of the date text, read in place: every
    // report asks this of every class calendar.
    const TextField<8>& date = table[i].date;
    if (date.length < 2 || monthText.size() < 2 || date.at(1) != monthText[0] ||
        date.at(2) != monthText[1])
      continue;
    if (r.first == 0) {
      r.first = r.last = i;
    } else if (i < r.first + 30) {
      r.last = i;
    } else {
      // A later run of the same month belongs to another school year.
      break;
    }
  }
  return r;
}

std::vector<std::string> DayList(const SchoolCalendarTable& table) {
  std::vector<std::string> days;
  for (int i = 1; i <= kLastListedDay; ++i) {
    std::string date = table[i].dateText();
    date.resize(8, ' ');
    days.push_back(date);
  }
  return days;
}

std::string EncodeCalendar(const SchoolCalendarTable& table) {
  std::string out;
  out.reserve(kCalendarFileBytes);
  for (const CalendarEntry& e : table.entries) {
    e.date.encode(out);
    e.code.encode(out);
  }
  return out;
}

FileLoad DecodeCalendar(const std::string& bytes, SchoolCalendarTable& table) {
  size_t whole = bytes.size() / CalendarEntry::kSize;
  size_t n = whole < static_cast<size_t>(kCalendarEntries) ? whole : kCalendarEntries;
  for (size_t i = 0; i < n; ++i) {
    const char* p = bytes.data() + i * CalendarEntry::kSize;
    CalendarEntry& e = table.entries[i];
    e.date.decode(p);
    e.code.decode(p + TextField<8>::kSize);
  }
  // A short file has no days past its last record.
  for (size_t i = n; i < static_cast<size_t>(kCalendarEntries); ++i) table.entries[i] = CalendarEntry{};
  // A partial record is only reached when the table still had room for it:
  // after 255 whole records the reading stops before it.
  FileLoad load{LoadResult::Read, static_cast<int>(n)};
  if (whole < static_cast<size_t>(kCalendarEntries) && bytes.size() % CalendarEntry::kSize != 0)
    load.result = LoadResult::PartialRecord;
  return load;
}

FileLoad LoadCalendarFile(const std::string& name, SchoolCalendarTable& table, LoadAccess access) {
  std::string bytes;
  // A program that only reads names a failed read and goes on; the
  // procedures stop with a run-time error.
  int readError = 0;
  bool found = access == LoadAccess::ReadWrite ? ReadExistingFile(name, bytes, kCalendarFileBytes)
                                               : ReadWholeFile(name, bytes, kCalendarFileBytes, readError);
  if (readError != 0) return {LoadResult::ReadError, 0, readError};
  if (!found) return {};
  return DecodeCalendar(bytes, table);
}

int SaveCalendarFile(const std::string& name, const SchoolCalendarTable& table,
                     const FileStamp* unchanged, SaveQueue* queue) {
  return ReplaceFile(name, EncodeCalendar(table), unchanged, queue);
}

}  // namespace rq

// The calendar record, the calendar table and the calendar file: 255
// records of 11 bytes, entry numbers being the day numbers of the whole
// program. A table belongs to whoever reads a calendar into it.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "data/file_load.h"
#include "data/text_field.h"
#include "platform/files/file_stamp.h"

#include "platform/files/save_queue.h"

namespace rq {

struct CalendarEntry {
  TextField<8> date;  // "MM/DD/YY", empty in an entry without a school day
  TextField<1> code;  // the day code; empty in an entry never given one

  static constexpr size_t kSize = 11;
  std::string dateText() const { return date.str(); }
  // The code as a character; 0 when the code text is empty.
  char codeChar() const { return code.length ? code.at(1) : '\0'; }
  void setCode(char c) { code.set(std::string(1, c)); }
  bool operator==(const CalendarEntry&) const = default;
};

constexpr int kCalendarEntries = 255;
// What a calendar reader takes of a file: its first 255 records.
constexpr size_t kCalendarFileBytes = kCalendarEntries * CalendarEntry::kSize;

struct SchoolCalendarTable {
  std::array<CalendarEntry, kCalendarEntries> entries{};
  // Entries count from 1.
  CalendarEntry& operator[](int i) { return entries[static_cast<size_t>(i - 1)]; }
  const CalendarEntry& operator[](int i) const { return entries[static_cast<size_t>(i - 1)]; }
};

struct MonthRange {
  int first = 0;
  int last = 0;
  bool empty() const { return first == 0; }
  int days() const { return first ? last - first + 1 : 0; }
};

// The month's first entry among 1 to 254 and its last within 30 entries of
// the first; 0 and 0 when none belongs to it. monthText is "01" to "12".
MonthRange MonthRangeOf(const SchoolCalendarTable& table, const std::string& monthText);

// The last entry a day list offers; entry 255 is never picked.
constexpr int kLastListedDay = 254;
// The day list of transfers and the mass update: the date texts of entries
// 1 to 254, each 8 wide, position i naming entry i.
std::vector<std::string> DayList(const SchoolCalendarTable& table);

// The bytes of a whole table (255 records).
std::string EncodeCalendar(const SchoolCalendarTable& table);
// The calendar file rules: records in order into entries 1, 2, ..., at most
// 255, and every entry past the last record read empty (zero bytes): the
// table afterwards holds this file and nothing else. A
// trailing partial record, reached only below 255 records, is
// PartialRecord (the whole ones stored).
FileLoad DecodeCalendar(const std::string& bytes, SchoolCalendarTable& table);

// Reads the calendar file (no more than 255 records of it) into table and
// decodes it; a missing file, or one the access does not take, is NotFound
// and leaves the table as it was. Shows nothing.
[[nodiscard]] FileLoad LoadCalendarFile(const std::string& name, SchoolCalendarTable& table,
                                        LoadAccess access = LoadAccess::ReadWrite);
// All 255 records, atomically: 0 or the error, the old file whole.
// With unchanged and queue, as for SaveClassFile.
[[nodiscard]] int SaveCalendarFile(const std::string& name, const SchoolCalendarTable& table,
                                   const FileStamp* unchanged = nullptr, SaveQueue* queue = nullptr);

}  // namespace rq

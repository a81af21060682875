/*
 * Fits the fields of one journal line into the eleven columns: a short line leaves the last
 * columns without a value, a long one adds its extra fields to the last. Dates of the old form are
 * then rewritten, and an empty slot is dropped.
 */
#include "export/journal_rows.h"

#include <cctype>

#include "calendar/dates.h"

namespace rq {

namespace {

const char* const kHeader[kJournalColumns] = {"time", "user",  "machine", "procedure", "file", "slot",
                                              "student", "field", "date", "old", "new"};
constexpr int kDate = 8;

// Checks the shape only, from position at on; the length test comes first so that no index runs
// past the end.
bool IsOldDate(const std::string& t, size_t at) {
  if (t.size() < at + 8 || t[at + 2] != '/' || t[at + 5] != '/') return false;
  for (size_t i : {0, 1, 3, 4, 6, 7})
    if (!std::isdigit(static_cast<unsigned char>(t[at + i]))) return false;
  return true;
}

std::string IsoOf(const std::string& oldDate) { return IsoDateOf(DayNumberOfText(oldDate)); }

// "MM/DD/YY" or "MM/DD/YY-MM/DD/YY" in attendance.csv's form; anything
// else as it is.
std::string DateColumn(const std::string& t) {
  if (t.size() == 8 && IsOldDate(t, 0)) return IsoOf(t);
  // Two dates of 8 characters and a dash make 17, the second date starting at 9.
  if (t.size() == 17 && t[8] == '-' && IsOldDate(t, 0) && IsOldDate(t, 9))
    return IsoOf(t.substr(0, 8)) + "/" + IsoOf(t.substr(9));
  return t;
}

}  // namespace

bool IsSlotNumber(const std::string& text) {
  // Nine digits at most, so the conversion to a number cannot overflow.
  if (text.empty() || text.size() > 9) return false;
  for (char c : text)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

JournalRecord JournalRecordOf(const std::vector<std::string>& fields) {
  JournalRecord r;
  r.header = fields.size() == kJournalColumns;
  for (int c = 0; c < kJournalColumns && r.header; ++c) r.header = fields[static_cast<size_t>(c)] == kHeader[c];
  for (size_t c = 0; c < fields.size(); ++c) {
    if (c < kJournalColumns)
      r.columns[c] = fields[c];
    else
      *r.columns[kJournalColumns - 1] += "," + fields[c];
  }
  if (r.columns[kDate]) r.columns[kDate] = DateColumn(*r.columns[kDate]);
  // An empty slot is no slot.
  if (r.columns[kJournalSlot] && r.columns[kJournalSlot]->empty()) r.columns[kJournalSlot].reset();
  return r;
}

}  // namespace rq

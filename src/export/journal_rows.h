// The journal's lines as the database's journal table holds them: its own
// eleven columns, whichever form of the journal wrote the line.
#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

namespace rq {

constexpr int kJournalColumns = 11;  // time, user, machine, ..., old, new
constexpr int kJournalSlot = 5;      // the slot, a number where it is one

struct JournalRecord {
  bool header = false;  // the header line, no record of a change
  // Each column's text; none past the end of a line a copy that died left
  // short. Fields past the eleventh (no line this program writes) go on
  // the last, joined by commas, so nothing is lost.
  std::array<std::optional<std::string>, kJournalColumns> columns;
};

// A record of the journal's fields. Dates the journal wrote before it took
// attendance.csv's form ("12/01/26", a range "12/01/26-12/05/26") come out
// in that form ("2026-12-01", "2026-12-01/2026-12-05"), so one query finds
// old lines and new alike; the journal file itself is never rewritten.
JournalRecord JournalRecordOf(const std::vector<std::string>& fields);

// True when the text is a slot number.
bool IsSlotNumber(const std::string& text);

}  // namespace rq

/*
 * Turns the rows of a day-code CSV into checked lines, then plans what they change in one class.
 * ReadCodeLines fails as a whole only for a missing column; a bad row goes to the refusals and the
 * rest are still read. CodesPlanner starts its plan from a copy of the roster, take() tests one
 * line at a time against the roster as it was and puts accepted codes into the copy, and finish()
 * drops the lookup tables after the last line. No file is written here.
 */
#include "import/codes_plan.h"

#include <unordered_map>

#include "csv/csv.h"
#include "data/day_codes.h"
#include "import/class_name_rule.h"
#include "import/first_lines.h"
#include "import/roster_plan.h"

namespace rq {

namespace {

// "2026-09-01" as a day, or false.
bool ParseIsoDate(const std::string& text, DayNumber& day) {
  // The length is tested first, so the fixed positions read here and below all lie inside the
  // text.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
  int parts[3] = {0, 0, 0};
  const size_t starts[3] = {0, 5, 8}, lengths[3] = {4, 2, 2};
  for (int p = 0; p < 3; ++p)
    for (size_t i = 0; i < lengths[p]; ++i) {
      const char c = text[starts[p] + i];
      if (c < '0' || c > '9') return false;
      // Builds the number digit by digit: "2026" goes 2, 20, 202, 2026.
      parts[p] = parts[p] * 10 + (c - '0');
    }
  const int year = parts[0], month = parts[1], dayOfMonth = parts[2];
  // Two-digit years in the calendar: 1978 to 2077.
  if (year < 1978 || year > 2077 || month < 1 || month > 12 || dayOfMonth < 1) return false;
  // The day is set even when the answer turns out false, so callers must look at the result first.
  // 2026-02-31 counts on to 2026-03-03, whose text no longer matches.
  day = DayNumberOfDate(year, month, dayOfMonth);
  // A day past the month's end would count on into the next month.
  return IsoDateOf(day) == text;
}

std::string CodeShown(char c) {
  const DayCode* d = FindDayCode(c);
  std::string text = "\"" + std::string(1, c) + "\"";
  return d ? text + " (" + d->meaning + ")" : text;
}

}  // namespace

bool ReadCodeLines(const ImportTable& table, CodeLines& out, std::string& error) {
  const char* names[] = {"class_file", "last_name", "first_name", "date", "day_code"};
  int col[5];
  for (int i = 0; i < 5; ++i) {
    col[i] = table.column(names[i]);
    if (col[i] < 0) {
      error = std::string("the header needs a ") + names[i] + " column";
      return false;
    }
  }
  // Columns not read here are listed by their header, so they can be told of instead of being
  // dropped in silence.
  for (size_t c = 0; c < table.header.size(); ++c) {
    bool read = false;
    for (int i = 0; i < 5; ++i) read = read || col[i] == static_cast<int>(c);
    if (!read) out.unread.push_back(table.header[c]);
  }
  out.lines.reserve(table.rows.size());
  for (const CsvRecord& row : table.rows) {
    Refusal refusal;
    if (RowRefusal(table, row, refusal)) {
      out.refused.push_back(refusal);
      continue;
    }
    // Columns are counted from 0 in the table but from 1 in refusals, and the three column numbers
    // kept in each line follow the same rule.
    auto refuse = [&](int column, const std::string& why) {
      out.refused.push_back({row.line, column + 1, table.header[static_cast<size_t>(column)], why});
    };
    CodeLine line;
    line.line = row.line;
    line.nameColumn = col[1] + 1;
    line.dateColumn = col[3] + 1;
    line.codeColumn = col[4] + 1;
    line.classFile = row.fields[static_cast<size_t>(col[0])];
    // An empty name is refused by the rule too, as it has no period; it only gets a plainer text
    // here.
    if (std::string why = ClassNameRefusal(line.classFile); !why.empty()) {
      refuse(col[0], line.classFile.empty() ? "no class file named" : why);
      continue;
    }
    // The || stops at the first name that fails, so refusal holds that one's reason and a row is
    // refused once.
    if (!FieldInCp437(table, row, col[1], 25, line.last, refusal) ||
        !FieldInCp437(table, row, col[2], 15, line.first, refusal)) {
      out.refused.push_back(refusal);
      continue;
    }
    const std::string& date = row.fields[static_cast<size_t>(col[3])];
    if (!ParseIsoDate(date, line.day)) {
      refuse(col[3], "\"" + date + "\" is no date of the form YYYY-MM-DD");
      continue;
    }
    line.isoDate = date;
    // Any byte a class file holds comes back as rq_export wrote it (a zero
    // byte as no code at all); the grid takes its keys in upper case, and
    // the normal day is a blank.
    const std::string code = std::string(WithoutFormulaGuard(row.fields[static_cast<size_t>(col[4])]));
    std::string byte, bad;
    // An empty field passes here as "no code"; whether that is allowed depends on what the class
    // holds, which only take() knows.
    if (!Cp437OfUtf8(code, byte, bad) || byte.size() > 1) {
      refuse(col[4], "\"" + code + "\" is not one day code");
      continue;
    }
    // Both forms are kept: for "h", given is 'h' and code is 'H'. The first is compared with the
    // byte in the class, the second goes through the grid's rules.
    line.given = byte.empty() ? '\0' : byte[0];
    line.code = line.given >= 'a' && line.given <= 'z' ? static_cast<char>(line.given - 'a' + 'A') : line.given;
    out.lines.push_back(std::move(line));
  }
  return true;
}

CodesPlanner::CodesPlanner(const ClassRosterTable& before, const SchoolCalendarTable& calendar,
                           size_t lines)
    : before_(before), seen_(lines), inClass_(SlotsOfStudents(before)) {
  plan.after = before;
  // The first entry of each date, as a walk of the calendar finds it.
  for (int i = 1; i <= kLastListedDay; ++i) entries_.emplace(calendar[i].dateText(), i);
}

// Handles one line, ending in a refusal, a count of unchanged or a change. The order matters: the
// student and the day must be found before the pair is noted as seen, so a line refused for either
// cannot turn a later one into a duplicate. A line refused for its code has been noted, so a
// second line for that student and day is refused as well.
void CodesPlanner::take(const CodeLine& one) {
  const CodeLine* line = &one;
  const ClassRosterTable& before = before_;
  auto& seen = seen_;
  const auto& inClass = inClass_;
  const auto& entries = entries_;
  auto refuse = [&](int column, const char* name, const std::string& why) {
    plan.refused.add({line->line, column, name, why});
  };
  const std::string name = line->last + ", " + line->first;
  const std::string student = StudentKey(line->last, line->first);
  const auto held = inClass.find(student);
  const size_t matches = held == inClass.end() ? 0 : held->second.size();
  // Only a name held by exactly one student gives a slot; with two of the same name there is no
  // telling which is meant.
  const int slot = matches == 1 ? held->second.front() : 0;
  if (matches != 1) {
    refuse(line->nameColumn, "last_name",
           matches == 0 ? "unknown student: the class holds no " + Quoted(name)
                        : "a duplicate student: the class holds " + std::to_string(matches) +
                              " students named " + Quoted(name));
    return;
  }
  const auto dated = entries.find(DateTextOf(line->day));
  // Calendar entries count from 1, which leaves 0 free to mean that the date was not found.
  const int entry = dated == entries.end() ? 0 : dated->second;
  if (!entry) {
    refuse(line->dateColumn, "date", line->isoDate + " is not a day of the class calendar");
    return;
  }
  // note() gives back the line that first held the key, so a different number means a repeat. The
  // zero byte keeps the name and the date apart within the key.
  if (const int twin = seen.note(student + '\0' + line->isoDate, line->line); twin != line->line) {
    refuse(line->dateColumn, "date",
           "a duplicate: " + Quoted(name) + " on " + line->isoDate + " is also on line " +
               std::to_string(twin));
    return;
  }

  // The weekly grid's rules: the code as typed over the day's code, then
  // what its save keeps.
  const int key = static_cast<unsigned char>(line->code);
  // Read from the roster as it was, which is still right after earlier changes: the duplicate
  // check lets a student's day through only once.
  const char stored = before[slot].dayCode(entry);
  // What the class holds already is no change, whether or not the grid
  // would take it typed (a holiday, a transfer): an exported file comes
  // back unchanged.
  if (line->given == stored) {
    ++plan.unchanged;
    return;
  }
  // Reached only when the class does hold a code for the day, since an empty field against a zero
  // byte was counted as unchanged above.
  if (line->given == '\0') {
    refuse(line->codeColumn, "day_code", "no day code (a normal day is one blank)");
    return;
  }
  if (!IsGridCodeKey(key)) {
    refuse(line->codeColumn, "day_code", CodeShown(line->code) + " is no code the weekly grid takes");
    return;
  }
  const GridEntry typed = GridEntryRule(key, stored);
  const char saved = GridSaveRule(typed.shown, stored);
  // Catches what the raw comparison missed: a typed "h" over a stored 'H' differs as given, but is
  // the same once in upper case.
  if (saved == line->code && saved == stored) {
    ++plan.unchanged;
    return;
  }
  // The grid would keep something other than the code asked for, so the line is refused rather
  // than saved as another code. The half-day text is chosen only when a half-day code left the
  // shown code as it was and the entry did not move on.
  if (saved != line->code) {
    const DayCode* d = FindDayCode(line->code);
    refuse(line->codeColumn, "day_code",
           d && d->gridKey == GridKey::HalfDay && typed.shown == stored && !typed.moveOn
               ? CodeShown(line->code) + " goes only onto a half day (B, D or Q), and " +
                     line->isoDate + " holds " + CodeShown(stored)
               : "the weekly grid keeps " + CodeShown(stored) + " on " + line->isoDate +
                     " against " + CodeShown(line->code));
    return;
  }
  // Here saved equals the code asked for and differs from the stored one, so each entry in changes
  // is a real change and matches one cell of plan.after.
  plan.after[slot].setDayCode(entry, saved);
  plan.changes.push_back({line->line, name, line->isoDate, stored, saved});
}

// Call it only after the last line: with entries_ empty, a later take() would find no date in the
// calendar. The plan itself stays whole for the caller.
void CodesPlanner::finish() {
  seen_ = FirstLines(0);
  entries_.clear();
}

}  // namespace rq

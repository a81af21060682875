/*
 * Holds what each day code means and how it may be changed, as one constant table that the rest of
 * the code asks by character or by key. GridEntryRule decides what a key typed on the weekly grid
 * does to the code shown, and GridSaveRule decides again, against the stored code, what is kept.
 * Both work from the table's columns, so a change to a row can alter typing, saving and the mass
 * update together.
 */
#include "data/day_codes.h"

#include <algorithm>

namespace rq {

namespace {

constexpr DayShare no = DayShare::None, half = DayShare::Half, full = DayShare::Full;
constexpr GridKey notKey = GridKey::None, daily = GridKey::Daily, halfDay = GridKey::HalfDay,
                  tone = GridKey::WithTone;
// One-letter names keep the table's yes and no columns narrow; the quoted 'Y' in a row is a day
// code and has nothing to do with them.
constexpr bool Y = true, N = false;

// One row per code. Columns: code, meaning, enrolled, absent, tardies;
// grid key, kept by the grid, replaces "K", transfer, master calendar;
// mass update item and text; grid legend, sheet legend, weight mark.
constexpr DayCode kCodes[] = {
    {' ', "Normal attendance", full, no, 0, daily, N, N, N, Y, 1, "Valid School Day",
     "Normal Attendance", "", "[FULL]"},
    {'A', "A.M. absence", full, half, 0, daily, N, N, N, N, 0, "", "A.M. Absence", "Am absence",
     "[HALF]"},
    {'B', "Tardy on a half day", half, no, 1, halfDay, N, N, N, N, 0, "", "tardy on Half Day",
     "tardy on scheduled half day", "[FULL]"},
    {'C', "Parent conference, no school day", no, no, 0, notKey, Y, N, N, Y, 4, "Conference Day",
     "Conference", "Conference", ""},
    {'D', "Scheduled half day", half, no, 0, halfDay, Y, N, N, Y, 6, "Half Day",
     "Scheduled Half Day (overwrite w/B or Q)", "scheduled half Day", ""},
    {'E', "End of school", no, no, 0, notKey, Y, N, N, Y, 2, "End of School", "End of Year", "",
     ""},
    {'F', "Full day absence", full, full, 0, daily, N, Y, N, N, 0, "", "Full Day Absence",
     "Full day absence", "[NONE]"},
    {'G', "Absent on a scheduled half day", no, no, 0, notKey, N, N, N, N, 0, "", "",
     "absent scheduled half day", ""},
    {'H', "Holiday", no, no, 0, notKey, Y, N, N, Y, 0, "", "Holiday", "Holiday", ""},
    {'I', "Ill and home bound, full day", full, no, 0, daily, N, Y, N, N, 0, "",
     "Ill & Home Bound", "Homebound Full", "[FULL]"},
    {'J', "Ill and home bound, half day", half, half, 0, daily, N, Y, N, N, 0, "",
     "Ill & Home Bound", "Homebound Half", "[HALF]"},
    {'K', "Institute day, counted as a full day", full, no, 0, tone, N, N, N, Y, 0, "",
     "Institute Day", "Institute", "[FULL]"},
    {'P', "P.M. absence", full, half, 0, daily, N, N, N, N, 0, "", "P.M. Absence", "Pm Absence",
     "[HALF]"},
    {'Q', "Absent on a half day", half, half, 0, halfDay, N, N, N, N, 0, "",
     "Absent on Half Day", "absence for scheduled half-day", "[NONE]"},
    {'R', "Transfer in within the district", no, no, 0, tone, N, N, Y, N, 0, "", "",
     "tRansfer in - in district", ""},
    {'S', "Snow or other emergency, no school day", no, no, 0, notKey, N, N, N, Y, 3, "Snow Day",
     "", "", ""},
    {'T', "Tardy", full, no, 1, daily, N, Y, N, N, 0, "", "Tardy", "Tardy", "[FULL]"},
    {'U', "Transfer out within the district", no, no, 0, tone, N, N, Y, N, 0, "", "",
     "transfer oUt - in district", ""},
    {'W', "Teacher's workshop, no school day", no, no, 0, notKey, Y, N, N, Y, 5, "Workshop Day",
     "Workshop", "Workshop", ""},
    {'X', "Tardy and P.M. absence", full, half, 1, daily, N, N, N, N, 0, "",
     "Tardy and PM Absence", "1/2 day and tardy", "[HALF]"},
    {'Y', "Transfer in from another district", no, no, 0, tone, N, N, Y, N, 0, "", "",
     "transfer in - different district", ""},
    {'Z', "Transfer out to another district", no, no, 0, tone, N, N, Y, N, 0, "", "",
     "transfer out - different district", ""},
};

GridKey GridKeyOf(int key) {
  const DayCode* d = DayCodeOfKey(key);
  return d ? d->gridKey : GridKey::None;
}

bool IsHalfDay(char shown) {
  const DayCode* d = FindDayCode(shown);
  return d && d->gridKey == GridKey::HalfDay;
}

bool GridKeeps(char shown) {
  const DayCode* d = FindDayCode(shown);
  return d && d->gridKeeps;
}

}  // namespace

std::span<const DayCode> DayCodes() { return kCodes; }

// The pointer is into the constant table, so it stays valid for the whole run; a character without
// a row gives null, which callers must expect.
const DayCode* FindDayCode(char c) {
  for (const DayCode& d : kCodes)
    if (d.code == c) return &d;
  return nullptr;
}

const DayCode* DayCodeOfKey(int key) {
  // The range is tested before the cast, as a key such as 0x141 would otherwise be cut to 0x41 and
  // pass for 'A'.
  return key > 0 && key < 256 ? FindDayCode(static_cast<char>(key)) : nullptr;
}

bool IsTransferCode(char c) {
  const DayCode* d = FindDayCode(c);
  return d && d->transfer;
}

bool IsMasterCalendarCode(char c) {
  const DayCode* d = FindDayCode(c);
  return d && d->masterCalendar;
}

bool IsGridCodeKey(int key) { return GridKeyOf(key) != GridKey::None; }

// The first value returned is the code to show from now on: the typed one, or the one already
// shown when the key may not replace it. What the key's row says picks the case, and the shown
// code then decides within it.
GridEntry GridEntryRule(int key, char shown) {
  char typed = static_cast<char>(key);
  switch (GridKeyOf(key)) {
    case GridKey::Daily:
      if (IsTransferCode(shown)) return {typed, true, true, true};
      if (GridKeeps(shown)) return {shown, false, false, true};
      // Only a daily code marked for it replaces an institute day: F typed over K gives F, while A
      // leaves K. The row cannot be null here, since the key was found to be Daily.
      if (shown == 'K')
        return {DayCodeOfKey(key)->replacesInstituteDay ? typed : shown, false, false, true};
      return {typed, false, false, true};
    case GridKey::HalfDay:
      // Asks for a half day and not GridKeeps, because D is kept against the daily keys yet must
      // give way to B and Q.
      if (IsHalfDay(shown)) return {typed, false, false, true};
      return {shown, false, false, false};
    case GridKey::WithTone:
      // K and the transfer codes do not replace a kept code: R typed over H leaves H, but over a
      // blank gives R.
      if (GridKeeps(shown)) return {shown, true, false, true};
      return {typed, true, false, true};
    case GridKey::None: break;
  }
  return {shown, false, false, false};
}

char GridSaveRule(char gridCode, char storedCode) {
  // The grid stores only what its keys can type, and only over a code its
  // keys could have typed: never over a calendar code or a transfer.
  const DayCode* grid = FindDayCode(gridCode);
  // A character without a row, on either side, leaves the stored code as it was. With F on the
  // grid, a stored blank becomes F, a stored H stays because it has no grid key, and a stored R
  // stays because it is a transfer. D has a grid key, so it can be replaced.
  const DayCode* stored = FindDayCode(storedCode);
  bool savable = grid && grid->gridKey != GridKey::None;
  bool replaceable = stored && stored->gridKey != GridKey::None && !stored->transfer;
  return savable && replaceable ? gridCode : storedCode;
}

// A stored character without a row is no transfer code either, so it may be changed.
bool MassUpdateMayChange(char storedCode) { return !IsTransferCode(storedCode); }

std::vector<const DayCode*> MassUpdateCodes() {
  std::vector<const DayCode*> list;
  for (const DayCode& d : kCodes)
    if (d.massUpdateItem) list.push_back(&d);
  // The item numbers run from 1 to 6 without a repeat, giving blank, E, S, C, W, D. Two equal
  // numbers would leave their order open, as std::sort is not stable.
  std::sort(list.begin(), list.end(), [](const DayCode* a, const DayCode* b) {
    return a->massUpdateItem < b->massUpdateItem;
  });
  return list;
}

}  // namespace rq

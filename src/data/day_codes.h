// The one table of day codes: what each means, how the reports weigh it,
// where it may be typed, how the legends name it; and the rules of the
// weekly grid built on it. Every procedure that changes or counts day
// codes asks here.
#pragma once
#include <span>
#include <string>
#include <vector>

namespace rq {

// A weight as a share of a school day: nothing, half a day, or the class's
// full day (one day, or half a day in the kindergarten grades).
enum class DayShare { None, Half, Full };

// What the code's key does in the weekly grid.
enum class GridKey {
  None,      // not a code key there
  Daily,     // replaces the shown code, except on a day the grid keeps
  HalfDay,   // only onto a day showing a half-day code (B, D or Q)
  WithTone,  // the warning tone; replaces the shown code, except on a day the grid keeps
};

struct DayCode {
  char code;
  const char* meaning;  // in words, as a list or another program names it
  DayShare enrolled;
  DayShare absent;
  int tardies;
  GridKey gridKey;
  bool gridKeeps;             // a day showing it keeps it against daily and tone keys
  bool replacesInstituteDay;  // typed onto "K" in the grid it replaces it
  bool transfer;              // never changed by the grid's save or the mass update
  bool masterCalendar;        // typed in the calendar revision
  int massUpdateItem;         // its place in the mass update's code list; 0: not there
  const char* massUpdateText;
  const char* gridLegend;   // its text in the weekly grid's legend
  const char* sheetLegend;  // its text in the printed weekly sheet's legend
  const char* weightMark;   // "[FULL]", "[HALF]", "[NONE]" or "" in the grid's legend
};

// The 22 codes, in the order of their characters.
std::span<const DayCode> DayCodes();
// The row of a code; nullptr for a character outside the table.
const DayCode* FindDayCode(char c);
// The row of a typed key; nullptr for keys that are no code.
const DayCode* DayCodeOfKey(int key);

bool IsTransferCode(char c);
bool IsMasterCalendarCode(char c);
// The keys the weekly grid passes to the grid entry rule (already upper case).
bool IsGridCodeKey(int key);

struct GridEntry {
  char shown;            // the code the grid shows afterwards
  bool tone;             // the 220 Hz warning tone sounds
  bool transferWarning;  // " OVERWRITING TRANSFER CODES ! " is shown first
  bool moveOn;           // the cursor moves to the next day
};

GridEntry GridEntryRule(int key, char shown);
// The code stored when the grid ends with End.
char GridSaveRule(char gridCode, char storedCode);
// The mass update leaves a day alone when this is false.
bool MassUpdateMayChange(char storedCode);
// The codes of the mass update's list, in its order.
std::vector<const DayCode*> MassUpdateCodes();

constexpr int kWarningToneHz = 220;
constexpr int kWarningToneMs = 200;
constexpr const char* kTransferWarning = " OVERWRITING TRANSFER CODES ! ";

}  // namespace rq

// The one table of day codes and the rules of who may write which code.
// Every procedure that changes day codes asks here.
#pragma once
#include <string>

namespace rq {

struct DayCodeInfo {
  char code;
  const char* group;  // "master calendar", "daily", "transfer", ...
  const char* weightMark;  // "[FULL]", "[HALF]", "[NONE]" or ""
};

// The 22 codes.
const DayCodeInfo* DayCodeTable(size_t& count);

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

constexpr int kWarningToneHz = 220;
constexpr int kWarningToneMs = 200;
constexpr const char* kTransferWarning = " OVERWRITING TRANSFER CODES ! ";

}  // namespace rq

#include "data/day_codes.h"

#include <cstring>

namespace rq {

namespace {

constexpr DayCodeInfo kCodes[] = {
    {' ', "master calendar and daily", "[FULL]"},
    {'A', "daily", "[HALF]"},
    {'B', "daily, half day", "[FULL]"},
    {'C', "master calendar", ""},
    {'D', "master calendar, half day", ""},
    {'E', "master calendar", ""},
    {'F', "daily", "[NONE]"},
    {'G', "printed legend only", ""},
    {'H', "master calendar", ""},
    {'I', "daily", "[FULL]"},
    {'J', "daily", "[HALF]"},
    {'K', "master calendar", "[FULL]"},
    {'P', "daily", "[HALF]"},
    {'Q', "daily, half day", "[NONE]"},
    {'R', "transfer", ""},
    {'S', "master calendar", ""},
    {'T', "daily", "[FULL]"},
    {'U', "transfer", ""},
    {'W', "master calendar", ""},
    {'X', "daily", "[HALF]"},
    {'Y', "transfer", ""},
    {'Z', "transfer", ""},
};

// The code sets of the grid rules. '\0' is never a member: an empty code
// or a key outside the byte range belongs to no set.
bool in(const char* set, int c) { return c > 0 && c < 256 && std::strchr(set, c) != nullptr; }

constexpr const char* kDailyKeys = " AFIJPTX";
constexpr const char* kHalfDayKeys = "BDQ";
constexpr const char* kToneKeys = "KRUYZ";
constexpr const char* kTransferCodes = "RUYZ";
constexpr const char* kNotSchoolDays = "CDEHW";  // the grid keeps these as shown
constexpr const char* kMasterCodes = " WHECSDK";
// What the grid may save, and which stored codes it may replace.
constexpr const char* kSavableGridCodes = " ABDFIJKPQRTUXYZ";
constexpr const char* kReplaceableStored = " ABDFIJKPQTX";

}  // namespace

const DayCodeInfo* DayCodeTable(size_t& count) {
  count = sizeof kCodes / sizeof kCodes[0];
  return kCodes;
}

bool IsTransferCode(char c) { return in(kTransferCodes, static_cast<unsigned char>(c)); }

bool IsMasterCalendarCode(char c) { return in(kMasterCodes, static_cast<unsigned char>(c)); }

bool IsGridCodeKey(int key) {
  return in(kDailyKeys, key) || in(kHalfDayKeys, key) || in(kToneKeys, key);
}

GridEntry GridEntryRule(int key, char shown) {
  int s = static_cast<unsigned char>(shown);
  char typed = static_cast<char>(key);
  if (in(kDailyKeys, key)) {
    if (in(kTransferCodes, s)) return {typed, true, true, true};
    if (in(kNotSchoolDays, s)) return {shown, false, false, true};
    if (shown == 'K') return {in("FIJT", key) ? typed : shown, false, false, true};
    return {typed, false, false, true};
  }
  if (in(kHalfDayKeys, key)) {
    if (in(kHalfDayKeys, s)) return {typed, false, false, true};
    return {shown, false, false, false};
  }
  if (in(kToneKeys, key)) {
    if (in(kNotSchoolDays, s)) return {shown, true, false, true};
    return {typed, true, false, true};
  }
  return {shown, false, false, false};
}

char GridSaveRule(char gridCode, char storedCode) {
  if (in(kSavableGridCodes, static_cast<unsigned char>(gridCode)) &&
      in(kReplaceableStored, static_cast<unsigned char>(storedCode)))
    return gridCode;
  return storedCode;
}

bool MassUpdateMayChange(char storedCode) { return !IsTransferCode(storedCode); }

}  // namespace rq

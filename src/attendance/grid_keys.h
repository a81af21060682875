// The keys the one-student grid and the whole-class screen share: a code
// typed at the cursor under the grid entry rule, and a day of the month
// typed to reach its column.
#pragma once
#include <string>

#include "data/calendar_file.h"

namespace rq {

// A code key typed at grid day cursor (1 to the grid's length): the tone,
// the transfer warning and the moving on of the grid entry rule. False,
// with nothing done, when k (upper case) is no code key.
bool TypeGridCode(int k, std::string& grid, int& cursor);

// The digits of a day of the month typed in a row, as the pickers take
// typed dates: a digit that no day of the month continues starts a new one.
struct TypedDay {
  std::string digits;
  // Takes a digit key; returns the grid day (1 to the range's length) of
  // that date, or of the first school day after it, or 0 when the month
  // has no school day that late.
  int type(int digitKey, const SchoolCalendarTable& calendar, MonthRange range);
  void clear() { digits.clear(); }
};

bool IsDigitKey(int k);

}  // namespace rq

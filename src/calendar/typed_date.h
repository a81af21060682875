// A date typed to reach a calendar entry, key by key, as the pickers take
// typed dates: "0929", "9/29" and "09/29/26" all reach 09/29/26.
#pragma once
#include <string>

#include "data/calendar_file.h"

namespace rq {

struct TypedDate {
  std::string text;  // the digits and slashes typed in a row

  // Takes a digit or "/"; returns the entry, 1 to last, that the date
  // typed so far begins, or, for a whole month and day that no entry
  // holds, the first entry after that date; 0 when there is none. A digit
  // that no date continues starts a new date.
  int type(char c, const SchoolCalendarTable& table, int last);
  void clear() { text.clear(); }
};

bool IsDateKey(int k);

}  // namespace rq

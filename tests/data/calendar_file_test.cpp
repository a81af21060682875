/*
 * Checks how MonthRangeOf finds the first and last entries of a month in a school calendar table.
 * Each case builds its table in memory from entry numbers and dates, and one loop compares both
 * ends of the range.
 */
#include "data/calendar_file.h"

#include <gtest/gtest.h>

namespace rq {
namespace {

TEST(MonthRange, FirstEntryAndAThirtyEntryWindow) {
  auto table = [](std::initializer_list<std::pair<int, const char*>> dates) {
    SchoolCalendarTable t;
    for (auto [i, d] : dates) t[i].date.set(d);
    return t;
  };
  struct Case {
    const char* what;
    SchoolCalendarTable table;
    const char* month;
    int first, last;
  };
  // The range 0, 0 means no entry matched. Blank entries do not end the search: with matches at
  // 10, 39 and 40, the window reaches 10 + 29 = 39, so 40 is left out.
  const Case cases[] = {
      {"one run", table({{1, "08/30/93"}, {2, "09/01/93"}, {3, "09/02/93"}, {4, "10/01/93"}}), "09",
       2, 3},
      {"single day", table({{7, "12/20/93"}}), "12", 7, 7},
      {"no entry", table({{1, "09/01/93"}}), "06", 0, 0},
      {"year plays no part", table({{1, "09/01/93"}, {2, "09/01/99"}}), "09", 1, 2},
      {"entry first+29 counts, first+30 not", table({{10, "05/01/94"}, {39, "05/31/94"}, {40, "05/31/94"}}),
       "05", 10, 39},
      {"a second run is ignored", table({{1, "09/01/93"}, {2, "09/02/93"}, {200, "09/01/94"}}), "09", 1,
       2},
      {"entry 255 is never searched", table({{255, "06/10/94"}}), "06", 0, 0},
      {"entry 254 is searched", table({{254, "06/10/94"}}), "06", 254, 254},
      {"a short date text does not match", table({{1, "0"}}), "0", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MonthRange r = MonthRangeOf(c.table, c.month);
    EXPECT_EQ(r.first, c.first);
    EXPECT_EQ(r.last, c.last);
  }
}

}  // namespace
}  // namespace rq

#include "attendance/roster_sort.h"

#include <string>
#include <utility>

namespace rq {

namespace {

const std::string kTwoSpaces = "  ";

// A last name counts as named when its first two characters (fewer for a
// shorter name) compare greater than two spaces; an empty name or one
// starting with control characters is neither named nor blank, and so
// never moves.
bool Named(const std::string& last) { return last.substr(0, 2) > kTwoSpaces; }
bool Blank(const std::string& last) { return last.substr(0, 2) == kTwoSpaces; }

bool MustSwap(const StudentRecord& a, const StudentRecord& b) {
  const std::string la = a.lastName.str();
  const std::string lb = b.lastName.str();
  if (Named(la) && Named(lb) && la > lb) return true;
  return Blank(la) && Named(lb);
}

}  // namespace

void SortRoster(ClassRosterTable& roster) {
  for (int pass = 0; pass < kRosterSlots; ++pass)
    for (int j = 1; j < kRosterSlots; ++j)
      if (MustSwap(roster[j], roster[j + 1])) std::swap(roster[j], roster[j + 1]);
}

}  // namespace rq

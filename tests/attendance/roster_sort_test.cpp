/*
 * Checks how SortRoster orders a class in place: by last name, with unused slots after the
 * students. The tests place students in chosen slots, sort, and read the slots back, looking at
 * other fields too to see that whole records moved.
 */
#include "attendance/roster_sort.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "attendance_fixtures.h"

namespace rq::test {
namespace {

// The last names of slots 1 to n.
std::vector<std::string> LastNames(const ClassRosterTable& c, int n) {
  std::vector<std::string> names;
  for (int i = 1; i <= n; ++i) names.push_back(c[i].lastName.str());
  return names;
}

TEST(RosterSort, NewStudentInSlot30MovesToSlot1AndBlanksFollow) {
  ClassRosterTable c = NewClass();
  c[30] = NamedStudent("MILLER", "ANN");
  c[30].setDayCode(5, 'F');
  SortRoster(c);
  EXPECT_EQ(c[1].lastName.str(), "MILLER");
  EXPECT_EQ(c[1].dayCode(5), 'F') << "whole records move, day codes included";
  for (int i = 2; i <= 50; ++i) EXPECT_FALSE(c[i].inUse()) << "slot " << i;

  // Slot 30 is free again after the first sort. The expected third name is 25 spaces, which is how
  // an unused slot reads; an empty last name reads as "".
  c[30] = NamedStudent("ADAMS", "BOB");
  SortRoster(c);
  EXPECT_EQ(LastNames(c, 3), (std::vector<std::string>{"ADAMS", "MILLER", std::string(25, ' ')}));
}

TEST(RosterSort, OrdersByCharacterCodeAndKeepsEqualNamesInOrder) {
  ClassRosterTable c = NewClass();
  c[1] = NamedStudent("SMITH", "ZOE");
  c[2] = NamedStudent("SMITHERS", "AL");
  c[4] = NamedStudent("Smith", "LOW");  // lower case sorts after upper case
  c[5] = NamedStudent("SMITH", "ADA");
  c[6] = NamedStudent("O'NEIL", "PAT");
  SortRoster(c);
  EXPECT_EQ(LastNames(c, 5),
            (std::vector<std::string>{"O'NEIL", "SMITH", "SMITH", "SMITHERS", "Smith"}));
  // ZOE stood in slot 1 and ADA in slot 5. The first name is not compared, so ZOE stays ahead of
  // ADA.
  EXPECT_EQ(c[2].firstName.str(), "ZOE");
  EXPECT_EQ(c[3].firstName.str(), "ADA");
  EXPECT_FALSE(c[6].inUse());
}

TEST(RosterSort, StudentWithEmptyLastNameStaysInItsSlot) {
  ClassRosterTable c = NewClass();
  c[1] = NamedStudent("WEST", "A");
  c[2] = NamedStudent("", "NONAME");
  c[3] = NamedStudent("EAST", "B");
  c[4] = NamedStudent("NORTH", "C");
  SortRoster(c);
  // WEST does not move behind EAST: no student crosses the slot with the empty name here, although
  // that slot is not sorted as a blank either.
  EXPECT_EQ(LastNames(c, 4), (std::vector<std::string>{"WEST", "", "EAST", "NORTH"}));
  EXPECT_EQ(c[2].firstName.str(), "NONAME");
}

}  // namespace
}  // namespace rq::test

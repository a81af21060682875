#include "data/day_codes.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/keys.h"

namespace rq {
namespace {

// One typed key on one day of the weekly grid, then End: what the grid
// shows and what is saved over the stored code. The grid upper-cases the
// key before asking, as key::upper does here.
TEST(DayCodeRules, GridEntryAndSaveRules) {
  struct Case {
    int typed;
    char shown, stored;
    char expectShown;
    bool tone, warning, moveOn;
    char expectSaved;
  };
  const Case cases[] = {
      // daily keys on a transfer day: warning, grid changes, save keeps the transfer
      {' ', 'R', 'R', ' ', true, true, true, 'R'},
      {'a', 'Z', 'Z', 'A', true, true, true, 'Z'},
      {'T', 'U', 'U', 'T', true, true, true, 'U'},
      // daily keys on a day that is no school day: unchanged, cursor moves on
      {'F', 'C', 'C', 'C', false, false, true, 'C'},
      {'x', 'W', 'W', 'W', false, false, true, 'W'},
      {'A', 'D', 'D', 'D', false, false, true, 'D'},
      {' ', 'E', 'E', 'E', false, false, true, 'E'},
      {'P', 'H', 'H', 'H', false, false, true, 'H'},
      // F, I, J, T replace an institute day; the others leave it
      {'J', 'K', 'K', 'J', false, false, true, 'J'},
      {'t', 'K', 'K', 'T', false, false, true, 'T'},
      {'P', 'K', 'K', 'K', false, false, true, 'K'},
      {' ', 'K', 'K', 'K', false, false, true, 'K'},
      // daily keys on any other code
      {'T', ' ', ' ', 'T', false, false, true, 'T'},
      {'F', 'S', 'S', 'F', false, false, true, 'S'},  // a snow day is never saved over
      {'I', 'G', 'G', 'I', false, false, true, 'G'},  // nor a G
      {'A', 'B', 'B', 'A', false, false, true, 'A'},  // the half-day mark is gone
      {'X', '?', '?', 'X', false, false, true, '?'},  // a stray byte stays stored
      // half-day keys on a half day
      {'Q', 'D', 'D', 'Q', false, false, true, 'Q'},
      {'d', 'B', 'B', 'D', false, false, true, 'D'},
      {'B', 'Q', 'Q', 'B', false, false, true, 'B'},
      // half-day keys elsewhere do nothing and the cursor stays
      {'B', ' ', ' ', ' ', false, false, false, ' '},
      {'q', 'A', 'A', 'A', false, false, false, 'A'},
      {'D', 'K', 'K', 'K', false, false, false, 'K'},
      // tone keys on a day that is no school day: tone, unchanged
      {'R', 'H', 'H', 'H', true, false, true, 'H'},
      {'k', 'C', 'C', 'C', true, false, true, 'C'},
      // tone keys elsewhere: tone, the code goes in
      {'R', ' ', ' ', 'R', true, false, true, 'R'},
      {'K', 'A', 'A', 'K', true, false, true, 'K'},
      {'y', 'U', 'U', 'Y', true, false, true, 'U'},  // over a transfer: shown, not saved
      {'Z', 'S', 'S', 'Z', true, false, true, 'S'},
  };
  for (const Case& c : cases) {
    int k = key::upper(c.typed);
    SCOPED_TRACE(std::string("key '") + static_cast<char>(c.typed) + "' on '" + c.shown + "'");
    EXPECT_TRUE(IsGridCodeKey(k));
    GridEntry e = GridEntryRule(k, c.shown);
    EXPECT_EQ(e.shown, c.expectShown);
    EXPECT_EQ(e.tone, c.tone);
    EXPECT_EQ(e.transferWarning, c.warning);
    EXPECT_EQ(e.moveOn, c.moveOn);
    EXPECT_EQ(GridSaveRule(e.shown, c.stored), c.expectSaved);
  }
  // Keys outside the three sets are the grid's own or do nothing.
  for (int k : {int{'G'}, int{'S'}, int{'C'}, int{'1'}, int{'.'}, key::End, key::Right, key::Enter, 0, 300}) {
    SCOPED_TRACE(k);
    EXPECT_FALSE(IsGridCodeKey(k));
    GridEntry e = GridEntryRule(k, ' ');
    EXPECT_EQ(e.shown, ' ');
    EXPECT_FALSE(e.tone || e.transferWarning || e.moveOn);
  }
  // The grid never stores C, E, H, S, W or G, whatever it shows.
  for (char grid : std::string("CEHSWG")) EXPECT_EQ(GridSaveRule(grid, ' '), ' ') << grid;
}

TEST(DayCodeRules, MassUpdateLeavesTransfersAlone) {
  for (char c : std::string("RUYZ")) EXPECT_FALSE(MassUpdateMayChange(c)) << c;
  for (char c : std::string(" ABCDEFGHIJKPQSTWX")) EXPECT_TRUE(MassUpdateMayChange(c)) << c;
}

TEST(DayCodeRules, TableAgreesWithTheGroupQueries) {
  size_t n = 0;
  const DayCodeInfo* table = DayCodeTable(n);
  ASSERT_EQ(n, 22u);
  std::set<char> codes;
  for (size_t i = 0; i < n; ++i) {
    const DayCodeInfo& d = table[i];
    SCOPED_TRACE(std::string(1, d.code));
    codes.insert(d.code);
    std::string group = d.group;
    EXPECT_EQ(IsTransferCode(d.code), group == "transfer");
    EXPECT_EQ(IsMasterCalendarCode(d.code), group.rfind("master calendar", 0) == 0);
  }
  EXPECT_EQ(codes.size(), 22u);
  EXPECT_FALSE(IsMasterCalendarCode('\0'));
  EXPECT_FALSE(IsTransferCode('\0'));
}

}  // namespace
}  // namespace rq

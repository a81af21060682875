#include "data/day_codes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/day_code_legends.h"
#include "platform/console/keys.h"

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
    int k = key::Upper(c.typed);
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

// The groups and the places a code may be typed, as the table gives them
// to every procedure, against the sets the program's users know.
TEST(DayCodeTable, GroupsAndWhereEachCodeIsTyped) {
  std::string all, transfers, master, gridKeys, massUpdate;
  for (const DayCode& d : DayCodes()) {
    SCOPED_TRACE(std::string(1, d.code));
    all += d.code;
    EXPECT_EQ(FindDayCode(d.code), &d);
    EXPECT_NE(std::string(d.meaning), "");
    if (IsTransferCode(d.code)) transfers += d.code;
    if (IsMasterCalendarCode(d.code)) master += d.code;
    if (IsGridCodeKey(d.code)) gridKeys += d.code;
  }
  for (const DayCode* d : MassUpdateCodes()) massUpdate += d->code;
  EXPECT_EQ(all, " ABCDEFGHIJKPQRSTUWXYZ");
  EXPECT_EQ(transfers, "RUYZ");
  EXPECT_EQ(master, " CDEHKSW");
  EXPECT_EQ(gridKeys, " ABDFIJKPQRTUXYZ");
  EXPECT_EQ(massUpdate, " ESCWD");
  for (char c : {'\0', 'a', 'k', '?', '\xDB'}) {
    EXPECT_EQ(FindDayCode(c), nullptr) << int{c};
    EXPECT_FALSE(IsMasterCalendarCode(c) || IsTransferCode(c)) << int{c};
  }
  EXPECT_EQ(DayCodeOfKey(key::Home), nullptr);
  EXPECT_EQ(DayCodeOfKey(' ' + 256), nullptr);
}

// The legends as the screens and printouts show them, line for line.
TEST(DayCodeLegends, GridSheetAndMassUpdateTexts) {
  EXPECT_EQ(GridLegendLines(), (std::vector<std::string>{
      "Daily Attendance Codes",
      "  - Normal Attendance [FULL]    F - Full Day Absence     [NONE]",
      "A - A.M. Absence      [HALF]    P - P.M. Absence         [HALF]",
      "T - Tardy             [FULL]    X - Tardy and PM Absence [HALF]",
      "I - Ill & Home Bound  [FULL]    J - Ill & Home Bound     [HALF]",
      "B - tardy on Half Day [FULL]    Q - Absent on Half Day   [NONE]",
      "K - Institute Day     [FULL]" + std::string(35, ' '),
      "Master Calendar Attendance Codes (Not Modifiable)",
      "H - Holiday      C - Conference    W - Workshop             ",
      "E - End of Year  D - Scheduled Half Day (overwrite w/B or Q)",
  }));
  EXPECT_EQ(SheetLegendLines(), (std::vector<std::string>{
      "   F Full day absence      A Am absence       P Pm Absence    T Tardy",
      "   X 1/2 day and tardy     I Homebound Full   J Homebound Half",
      "   B tardy on scheduled half day        Q absence for scheduled half-day",
      "   R tRansfer in - in district          U transfer oUt - in district",
      "   Y transfer in - different district   Z transfer out - different district",
      "   D scheduled half Day    G absent scheduled half day",
      "   H Holiday               C Conference       K Institute      W Workshop",
  }));
  std::vector<std::string> items;
  for (const DayCode* d : MassUpdateCodes()) items.push_back(MassUpdateItemText(d->code));
  EXPECT_EQ(items, (std::vector<std::string>{
      "[ ] - Valid School Day", "[E] - End of School   ", "[S] - Snow Day        ",
      "[C] - Conference Day  ", "[W] - Workshop Day    ", "[D] - Half Day        ",
  }));
}

}  // namespace
}  // namespace rq

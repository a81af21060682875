/*
 * Runs PickFromList on scripted keys and checks the item it reports, the key that closed it and
 * the cells it leaves on the screen; HotLetterOf is tested by itself. Items are counted from 1,
 * and 0 means there is none. The layout's numbers are the row of the first item, the most rows
 * shown at once and the first text column. Keys must be queued before the call, and the list can
 * still be read from the screen after it returns.
 */
#include "ui/list_picker.h"

#include <gtest/gtest.h>

#include "platform/console/console.h"
#include "platform/console/keys.h"
#include "support/test_support.h"
#include "ui/colours.h"

namespace rq {
namespace {

using test::ScreenTest;

class ListPickerTest : public ScreenTest {
 protected:
  // Items "Item 01" ... "Item NN", each with hot letter I: only for scrolling.
  static std::vector<std::string> numbered(int n) {
    std::vector<std::string> v;
    // The leading zero keeps each item seven characters wide up to 99, the width the scrolling
    // tests cut from a row.
    for (int i = 1; i <= n; ++i) v.push_back("Item " + std::string(i < 10 ? "0" : "") + std::to_string(i));
    return v;
  }
};

// Small letters and digits are passed over, so "gr2 - seCond grade" gives C; with no capital at
// all the result is 0.
TEST(HotLetterOf, FirstCapitalAToZ) {
  struct Case {
    const char* item;
    char letter;
  } cases[] = {
      {"gkE - Early Childhood   ", 'E'}, {"gks - Special ed. Kind. ", 'S'},
      {"gr2 - seCond grade      ", 'C'}, {"SMITH, JOHN", 'S'},
      {"all lower 123", 0},               {"", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(HotLetterOf(c.item), c.letter) << c.item;
}

TEST_F(ListPickerTest, LetterJumpGoesToNextMatchWrappingInEitherCase) {
  // "apricot" has no capital letter, so no letter reaches it.
  std::vector<std::string> items = {"Apple ", "Banana", "apricot", "Avocado", "Cherry"};
  // The search starts after the highlight, which opens on item 1: "a" goes to Avocado (4), and a
  // second one wraps to Apple (1). In "cx" the x matches nothing, so the highlight stays on Cherry
  // (5).
  struct Case {
    const char* typed;
    int item;
  } cases[] = {
      {"a", 4}, {"A", 4}, {"aa", 1}, {"aA", 1}, {"b", 2}, {"bc", 5}, {"cx", 5}, {"7", 1},
  };
  for (const auto& c : cases) {
    type(c.typed);
    keys({key::Esc});
    PickResult r = PickFromList(items, ListPickerLayout{5, 10, 10});
    EXPECT_EQ(r.item, c.item) << c.typed;
    EXPECT_EQ(r.lastKey, key::Esc);
  }
}

TEST_F(ListPickerTest, TypedDatesGoToTheFirstDateStartingWithThem) {
  const std::vector<std::string> dates = {"09/30/93", "10/01/93", "10/15/93", "10/18/93",
                                          "11/15/93", "        "};
  // The digits add up to a prefix, with or without the slash: "1015" goes to item 2 at "1", stays
  // there at "10" and reaches item 3 at "101".
  struct Case {
    const char* typed;
    int item;
  } cases[] = {
      {"1015", 3},   {"10/15", 3}, {"1", 2},    {"11", 5},
      {"10159", 3},  // no date goes on with 9: the highlight stays
      {"10181", 2},  // nor with 1: that 1 starts a new date
      {"8", 1},      {"", 1},
  };
  for (const auto& c : cases) {
    type(c.typed);
    keys({key::Enter});
    ListPickerLayout layout{5, 4, 10};
    layout.dateJump = true;
    EXPECT_EQ(PickFromList(dates, layout).item, c.item) << c.typed;
  }
  // Typing is a new date again after any other key.
  type("10");
  // Down moves from item 2 to item 3 and ends the typed prefix. The next 1 therefore goes back to
  // item 2, and the 5 matches nothing; had the prefix run on, "1015" would have given item 3.
  keys({key::Down});
  type("15");
  keys({key::Enter});
  ListPickerLayout layout{5, 4, 10};
  layout.dateJump = true;
  EXPECT_EQ(PickFromList(dates, layout).item, 2);
}

TEST_F(ListPickerTest, HighlightInHelpColoursFrameAndItemsInStandard) {
  Colours() = ColourScheme{14, 1, 0, 3, 4, 7};
  keys({key::Down, key::Esc});
  PickResult r = PickFromList({"One", "Two", "Three"}, ListPickerLayout{5, 10, 10});
  EXPECT_EQ(r.item, 2);
  EXPECT_EQ(r.lastKey, key::Esc);
  // Esc still reports the item under the highlight, so a caller has to ask chosen() and cannot
  // rely on item being 0.
  EXPECT_FALSE(r.chosen());
  EXPECT_EQ(row(6).substr(9, 5), "Two  ");
  EXPECT_EQ(TheScreen().at(10, 6).attr, HelpAttr());
  // The highlight covers the width of the longest item: "Two" is padded to the five cells of
  // "Three", columns 10 to 14.
  EXPECT_EQ(TheScreen().at(14, 6).attr, HelpAttr());
  EXPECT_EQ(TheScreen().at(10, 5).attr, StandardAttr());
  EXPECT_EQ(TheScreen().at(9, 4).ch, 218);  // frame corner one row and column outside
  EXPECT_EQ(TheScreen().at(9, 4).attr, StandardAttr());
  // The frame closes below the third item, on row 8, although the layout allows ten rows.
  EXPECT_EQ(TheScreen().at(15, 8).ch, 217);
}

TEST_F(ListPickerTest, CentredWhenNoColumnGiven) {
  keys({key::Enter});
  // Column 0 asks for centring.
  PickFromList({"Jan", "Feb"}, ListPickerLayout{7, 12, 0});
  EXPECT_EQ(row(7).substr(38, 3), "Jan");  // column 39 centres three characters
  EXPECT_EQ(row(8).substr(38, 3), "Feb");
  EXPECT_EQ(row(9).substr(37, 5), "\xC0\xC4\xC4\xC4\xD9");
}

TEST_F(ListPickerTest, ScrollsToKeepTheHighlightVisible) {
  // The view moves only as far as the highlight needs. PgDn takes the highlight from 1 to 6 and
  // the view to 2-6; a second one gives 11 and 7-11, and PgUp then returns to 6 with the view at
  // 6-10.
  struct Case {
    std::vector<int> keys;
    int item;
    const char* firstShown;
    const char* lastShown;
  } cases[] = {
      {{key::End}, 30, "Item 26", "Item 30"},
      {{key::PgDn}, 6, "Item 02", "Item 06"},
      {{key::PgDn, key::PgDn, key::PgUp}, 6, "Item 06", "Item 10"},
      {{key::End, key::Home}, 1, "Item 01", "Item 05"},
      {{key::Up, key::Down, key::Down}, 3, "Item 01", "Item 05"},
      {{key::End, key::Down}, 30, "Item 26", "Item 30"},
  };
  for (const auto& c : cases) {
    backend.pushKeys(c.keys);
    keys({key::Enter});
    PickResult r = PickFromList(numbered(30), ListPickerLayout{4, 5, 20});
    EXPECT_EQ(r.item, c.item);
    EXPECT_EQ(row(4).substr(19, 7), c.firstShown);
    EXPECT_EQ(row(8).substr(19, 7), c.lastShown);
    EXPECT_NE(row(9).substr(19, 7), "Item 31");
  }
}

TEST_F(ListPickerTest, StartItemIsHighlightedAndShown) {
  keys({key::Enter});
  // Item 12 lies below the first five, so the view opens on 8 to 12 with the highlight on its last
  // row, row 8.
  PickResult r = PickFromList(numbered(30), ListPickerLayout{4, 5, 20}, 12);
  EXPECT_EQ(r.item, 12);
  EXPECT_EQ(row(8).substr(19, 7), "Item 12");
  EXPECT_EQ(TheScreen().at(20, 8).attr, HelpAttr());
}

TEST_F(ListPickerTest, EmptyListWaitsAndReportsNoItem) {
  // A letter has nothing to jump to here and must not close the list; Esc does.
  type("x");
  keys({key::Esc});
  PickResult r = PickFromList({}, ListPickerLayout{});
  EXPECT_EQ(r.item, 0);
  EXPECT_EQ(r.lastKey, key::Esc);
}

}  // namespace
}  // namespace rq

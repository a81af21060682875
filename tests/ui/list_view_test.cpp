/*
 * Runs ShowListView on scripted keys and checks the key that closed it, then reads the first line
 * shown and the highlighted one from the screen, which still holds the list after the call. The
 * frame's corners are passed as left, top, right and bottom, so 2, 6, 78, 20 leaves columns 3 to
 * 77 and rows 7 to 19 for text.
 */
#include "ui/list_view.h"

#include <cstdio>
#include <string>
#include <vector>

#include "platform/console/console.h"
#include "platform/console/keys.h"
#include "support/test_support.h"
#include "ui/colours.h"

namespace rq {
namespace {

class ListViewTest : public test::ScreenTest {
 protected:
  static std::vector<std::string> numbered(int n) {
    std::vector<std::string> lines;
    for (int i = 1; i <= n; ++i) {
      char buf[16];
      std::snprintf(buf, sizeof buf, "Line %02d", i);
      lines.push_back(buf);
    }
    return lines;
  }
  // The text of the highlighted row inside the frame, or "".
  std::string highlighted() const {
    // Column 3 is the first cell inside the frame, so its colour tells whether the row is
    // highlighted; in the row's string that cell has index 2.
    for (int r = 7; r <= 19; ++r)
      if (TheScreen().at(3, r).attr == HelpAttr()) return row(r).substr(2, 7);
    return "";
  }
};

// Frame over rows 6 to 20: 13 lines show at once.
TEST_F(ListViewTest, ScrollingKeys) {
  // Paging moves view and highlight together by 13 lines, each stopping at its own limit. From
  // End, PgUp takes the view from 18 to 5 and the highlight from 30 to 17; going down, the view
  // stops at 18, the last start that fills 13 rows of 30.
  struct Case {
    const char* name;
    std::vector<int> keys;
    std::string firstShown, highlight;
  } cases[] = {
      {"opens at the top", {}, "Line 01", "Line 01"},
      {"Up at the top stays", {key::Up}, "Line 01", "Line 01"},
      {"Down past the last row scrolls", std::vector<int>(13, key::Down), "Line 02", "Line 14"},
      {"End", {key::End}, "Line 18", "Line 30"},
      {"Down at the end stays", {key::End, key::Down}, "Line 18", "Line 30"},
      {"Home", {key::End, key::Home}, "Line 01", "Line 01"},
      {"PgDn", {key::PgDn}, "Line 14", "Line 14"},
      {"PgDn stops at the end", {key::PgDn, key::PgDn, key::PgDn}, "Line 18", "Line 30"},
      {"PgUp", {key::End, key::PgUp}, "Line 05", "Line 17"},
      {"PgUp stops at the top", {key::PgDn, key::PgUp, key::PgUp}, "Line 01", "Line 01"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    keys(c.keys);
    keys({key::Esc});
    EXPECT_EQ(ShowListView(numbered(30), 2, 6, 78, 20), key::Esc);
    EXPECT_EQ(row(7).substr(2, 7), c.firstShown);
    EXPECT_EQ(highlighted(), c.highlight);
  }
}

TEST_F(ListViewTest, EnterAlsoClosesAndOtherKeysDoNot) {
  keys({'x', key::F1, key::Enter});
  EXPECT_EQ(ShowListView(numbered(3), 2, 6, 78, 20), key::Enter);
  // An empty queue shows that x and F1 were read while the list stayed open, and that Enter closed
  // it.
  EXPECT_EQ(backend.keysLeft(), 0u);
}

TEST_F(ListViewTest, LinesAreCutToTheFrameAndShortListsAndEmptyOnesWork) {
  keys({key::Down, key::Esc});
  ShowListView({std::string(100, 'x'), "short"}, 2, 6, 78, 20);
  EXPECT_EQ(row(7).substr(2, 75), std::string(75, 'x'));
  EXPECT_EQ(TheScreen().at(78, 7).ch, 179);  // the frame stands
  EXPECT_EQ(highlighted(), "short  ");
  EXPECT_EQ(row(9).substr(2, 75), std::string(75, ' '));

  // With no lines there is nowhere to move, yet the moving keys must neither fail nor close the
  // list.
  keys({key::Down, key::End, key::PgDn, key::Esc});
  EXPECT_EQ(ShowListView({}, 2, 6, 78, 20), key::Esc);
}

}  // namespace
}  // namespace rq

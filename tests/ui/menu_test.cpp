#include "ui/menu.h"

#include <gtest/gtest.h>

#include <tuple>

#include "platform/console/console.h"
#include "platform/console/keys.h"
#include "support/test_support.h"

namespace rq {
namespace {

using test::ScreenTest;

// A small menu: three main picks, the last without a pull-down.
const std::vector<std::string> kMenu = {
    "\\File ", "Open  ", "Save  ", "eXit  ", "\\Edit ", "Copy ", "Paste", "\\Quit", "\\\\", "", "",
};

constexpr MenuStyle kStyle{0x07, 0x0E, 0x70, 0x1F, 0x0B};

class MenuTest : public ScreenTest {
 protected:
  MenuPick run(MenuPick start = {1, 0}) {
    return ShowMenu(kMenu, start, kStyle, [this](int k, int m, int s) { calls.emplace_back(k, m, s); });
  }
  std::vector<std::tuple<int, int, int>> calls;
};

TEST_F(MenuTest, KeysChooseMainAndSubPicks) {
  struct Case {
    std::vector<int> keys;
    int main, sub;
  } cases[] = {
      {{key::Enter, key::Enter}, 1, 1},
      {{key::Down, key::Down, key::Down, key::Enter}, 1, 3},
      {{key::Down, key::Up, key::Enter}, 1, 3},                // wraps upwards
      {{key::Down, key::End, key::Down, key::Enter}, 1, 1},    // wraps downwards
      {{key::Down, key::End, key::Home, key::Enter}, 1, 1},
      {{'e', key::Enter}, 2, 1},                               // hot letter opens, lower case
      {{'E', 'p'}, 2, 2},                                      // hot letter in the pull-down chooses
      {{key::Down, 'x'}, 1, 3},
      {{key::Down, 'c', key::Enter}, 1, 1},                    // 'c' is no hot key under File
      {{key::Down, key::Right, key::Enter}, 2, 1},
      {{key::Down, key::Left, key::Enter}, 3, 0},              // onto Quit, which has no pull-down
      {{key::Down, key::Left, key::Left, key::Enter, key::Enter}, 2, 1},
      {{key::Left, key::Enter}, 3, 0},                         // bar wraps; a pick without pull-down
      {{key::End, key::Right, key::Enter, key::Enter}, 1, 1},
      {{key::Right, key::Home, key::Enter, key::Enter}, 1, 1},
      {{'q'}, 3, 0},
      {{key::Esc}, 0, 0},
      {{key::Down, key::Down, key::Esc}, 0, 0},
  };
  for (const auto& c : cases) {
    backend.pushKeys(c.keys);
    MenuPick p{-1, -1};
    try {
      p = run();
    } catch (const KeysExhausted&) {
      ADD_FAILURE() << "menu still open after " << ::testing::PrintToString(c.keys);
    }
    EXPECT_EQ(p.main, c.main) << ::testing::PrintToString(c.keys);
    EXPECT_EQ(p.sub, c.sub) << ::testing::PrintToString(c.keys);
    EXPECT_EQ(backend.keysLeft(), 0u) << ::testing::PrintToString(c.keys);
  }
}

TEST_F(MenuTest, HelpSeesEveryKeyWithTheHighlightBeforeTheMenuMoves) {
  keys({key::F1, key::Right, key::Down, key::Down, key::F1, key::Esc});
  run();
  std::vector<std::tuple<int, int, int>> want = {
      {key::F1, 1, 0}, {key::Right, 1, 0}, {key::Down, 2, 0},
      {key::Down, 2, 1}, {key::F1, 2, 2},  {key::Esc, 2, 2},
  };
  EXPECT_EQ(calls, want);
}

TEST_F(MenuTest, BarAndPullDownLayout) {
  keys({key::Right, key::Down, key::Down});
  EXPECT_THROW(run(), KeysExhausted);
  // Bar: double frame at column 1, row 1, texts on row 2 one column apart.
  EXPECT_EQ(TheScreen().at(1, 1).ch, 201);
  EXPECT_EQ(TheScreen().at(1, 2).ch, 186);
  EXPECT_EQ(row(2).substr(1, 16), "File  Edit  Quit");
  EXPECT_EQ(TheScreen().at(18, 2).ch, 186);
  EXPECT_EQ(TheScreen().at(18, 1).attr, kStyle.frame);
  // Hot letters, the highlighted main pick.
  EXPECT_EQ(TheScreen().at(2, 2).attr, kStyle.hotLetter);
  EXPECT_EQ(TheScreen().at(3, 2).attr, kStyle.normal);
  EXPECT_EQ(TheScreen().at(8, 2).attr, kStyle.barSelected);
  EXPECT_EQ(TheScreen().at(12, 2).attr, kStyle.barSelected);
  // Pull-down in a double frame below Edit; Paste highlighted between the markers.
  EXPECT_EQ(TheScreen().at(7, 3).ch, 201);
  EXPECT_EQ(TheScreen().at(7, 6).ch, 200);
  EXPECT_EQ(row(4).substr(6, 9), "\xBA Copy  \xBA");
  EXPECT_EQ(row(5).substr(6, 9), "\xBA\x10Paste\x11\xBA");
  EXPECT_EQ(TheScreen().at(9, 5).attr, kStyle.subSelected);
  EXPECT_EQ(TheScreen().at(8, 5).attr, kStyle.subSelected);
  EXPECT_EQ(TheScreen().at(9, 4).attr, kStyle.hotLetter);
}

// The default colours give the hot letters black on black; such a letter
// is drawn in the texts' foreground, underlined, in the bar and the pull-down.
TEST_F(MenuTest, AHotLetterInItsBackgroundColourIsUnderlinedInTheTextColour) {
  struct {
    uint8_t hot, shownAttr, marks;
  } cases[] = {{0x0E, 0x0E, 0}, {0x00, 0x07, kUnderline}, {0xFF, 0xF7, kUnderline},
               {0x10, 0x10, 0}};
  for (auto c : cases) {
    MenuStyle style = kStyle;
    style.hotLetter = c.hot;
    keys({key::Right, key::Down, key::Down});  // Paste highlighted, Copy not
    EXPECT_THROW(ShowMenu(kMenu, {1, 0}, style, nullptr), KeysExhausted);
    for (Cell cell : {TheScreen().at(2, 2), TheScreen().at(9, 4)}) {
      EXPECT_EQ(cell.attr, c.shownAttr) << int(c.hot);
      EXPECT_EQ(cell.marks, c.marks) << int(c.hot);
    }
    EXPECT_EQ(TheScreen().at(3, 2).marks, 0) << "only the hot letter";
  }
}

TEST_F(MenuTest, ClosingAPullDownRestoresWhatWasUnder) {
  TheScreen().fill(Rect{}, 177, 0x1F);
  std::string before = screenText();
  keys({key::Down, key::Right, key::Esc});
  run();
  std::string after = screenText();
  // Only the bar (rows 1 to 3) differs.
  EXPECT_EQ(after.substr(3 * 81), before.substr(3 * 81));
}

TEST_F(MenuTest, StartPositionOpensItsPullDown) {
  keys({key::Enter});
  MenuPick p = run(MenuPick{2, 2});
  EXPECT_EQ(p.main, 2);
  EXPECT_EQ(p.sub, 2);
}

// A broken definition is the program's own fault: an assertion naming it.
TEST_F(MenuTest, BrokenDefinitionsAreAnAssertion) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  auto many = [](int mains, int subs) {
    std::vector<std::string> d;
    for (int m = 0; m < mains; ++m) {
      d.push_back("\\M" + std::to_string(m));
      for (int s = 0; s < subs; ++s) d.push_back("S" + std::to_string(s));
    }
    d.push_back("\\\\");
    return d;
  };
  struct {
    std::vector<std::string> definition;
    const char* fault;
  } broken[] = {
      {{"Sub", "\\Main", "\\Other", "\\\\"}, "first line not a main pick"},
      {{"\\A", "x", "\\", "\\\\"}, "a main pick shorter than 1 character"},
      {many(9, 1), "more than 8 main picks"},
      {many(2, 11), "more than 10 sub-picks"},
      {{"\\A", "x", "\\B", "y"}, "no end line"},
      {{"\\A", "x", "\\B", "y", ""}, "no end line"},  // before the unused lines
      {{"\\A", "x", "\\\\"}, "fewer than 2 main picks"},
      {{"\\" + std::string(40, 'A'), "\\" + std::string(39, 'B'), "\\\\"},
       "bar wider than 80 columns"},  // 40 + 1 + 39 + 2 frame
      {{}, "first line not a main pick"},
  };
  for (const auto& b : broken) {
    keys({key::Esc});
    EXPECT_DEATH(ShowMenu(b.definition, {1, 0}, kStyle, nullptr),
                 std::string("program fault: menu definition: ") + b.fault)
        << ::testing::PrintToString(b.definition);
    backend.discardTypeahead();
  }
  // At the limits it runs.
  std::vector<std::vector<std::string>> fine = {
      many(8, 10),
      {"\\" + std::string(39, 'A'), "\\" + std::string(38, 'B'), "\\\\"},
  };
  for (const auto& d : fine) {
    keys({key::Esc});
    EXPECT_EQ(ShowMenu(d, {1, 0}, kStyle, nullptr).main, 0);
  }
}

}  // namespace
}  // namespace rq

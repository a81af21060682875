// Which cells a flush sends, decided without a terminal.
#include "platform/console/screen_diff.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace rq {
namespace {

TEST(ChangedRuns, OnlyTheCellsThatDiffer) {
  struct Case {
    const char* what;
    std::function<void(Screen&)> change;
    // Row, column, length: the row comes first here, while put and write take the column first.
    std::vector<CellRun> runs;
  } cases[] = {
      {"nothing changed", [](Screen&) {}, {}},
      {"one character", [](Screen& s) { s.put(40, 12, 'X', 0x07); }, {{12, 40, 1}}},
      {"only the colour", [](Screen& s) { s.put(1, 1, ' ', 0x70); }, {{1, 1, 1}}},
      {"a word is one run", [](Screen& s) { s.write(10, 3, "MENU", 0x07); }, {{3, 10, 4}}},
      {"two stretches of a row",
       [](Screen& s) {
         s.put(1, 5, 'a', 0x07);
         s.put(80, 5, 'b', 0x07);
       },
       {{5, 1, 1}, {5, 80, 1}}},
      {"a run never wraps to the next row",
       [](Screen& s) {
         s.put(80, 1, 'a', 0x07);
         s.put(1, 2, 'b', 0x07);
       },
       {{1, 80, 1}, {2, 1, 1}}},
      {"a cell written with what it held", [](Screen& s) { s.put(7, 7, ' ', 0x07); }, {}},
  };
  // A new Screen holds spaces in colour 0x07, which is why the last case, writing just that, gives
  // no run.
  const Screen shown;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case changes its own copy, so none sees the changes of another.
    Screen next = shown;
    c.change(next);
    EXPECT_EQ(ChangedRuns(shown.cells(), next.cells(), true), c.runs);
  }
}

// A weekly-grid cursor step: the old highlight off, the new one on.
TEST(ChangedRuns, ACursorStepSendsOnlyTheTwoFields) {
  Screen shown;
  shown.fill(Rect{}, 177, 0x1F);
  shown.write(20, 10, "  P ", 0x70);
  Screen next = shown;
  next.write(20, 10, "  P ", 0x1F);
  next.write(24, 10, "  A ", 0x70);
  // The fields fill columns 20 to 23 and 24 to 27 of row 10. All eight cells differ, in colour or
  // character, and the two stretches touch, so they come back as one run of 8 from column 20.
  std::vector<CellRun> runs = ChangedRuns(shown.cells(), next.cells(), true);
  EXPECT_EQ(runs, (std::vector<CellRun>{{10, 20, 8}}));
}

// Both arguments are the same cells, so it is the false alone that makes every row go out, each as
// one run of 80.
TEST(ChangedRuns, AnUnknownTerminalGetsEveryRow) {
  Screen s;
  std::vector<CellRun> runs = ChangedRuns(s.cells(), s.cells(), false);
  ASSERT_EQ(runs.size(), size_t(kScreenRows));
  for (int row = 1; row <= kScreenRows; ++row) EXPECT_EQ(runs[row - 1], (CellRun{row, 1, 80}));
}

}  // namespace
}  // namespace rq

// What a terminal must be sent to show a new screen: the runs of cells that
// differ from what it shows now. Kept apart from curses so the cost of a
// keystroke can be seen without a terminal.
#pragma once
#include <vector>

#include "platform/console/screen.h"

namespace rq {

// One stretch of changed cells on one row; columns and rows from 1.
struct CellRun {
  int row = 1, col = 1, length = 0;
  bool operator==(const CellRun&) const = default;
};

// The changed runs, row by row, left to right. When shownKnown is false
// (a fresh or resized terminal) every row is one whole run.
std::vector<CellRun> ChangedRuns(const ScreenCells& shown, const ScreenCells& next,
                                 bool shownKnown);

}  // namespace rq

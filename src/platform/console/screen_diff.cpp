/*
 * Compares two screens row by row and gathers neighbouring changed cells into runs, so unchanged
 * cells are left out.
 */
#include "platform/console/screen_diff.h"

namespace rq {

std::vector<CellRun> ChangedRuns(const ScreenCells& shown, const ScreenCells& next,
                                 bool shownKnown) {
  std::vector<CellRun> runs;
  for (int row = 1; row <= kScreenRows; ++row) {
    const size_t base = static_cast<size_t>(row - 1) * kScreenCols;
    if (!shownKnown) {
      runs.push_back({row, 1, kScreenCols});
      continue;
    }
    for (int col = 1; col <= kScreenCols;) {
      if (shown[base + col - 1] == next[base + col - 1]) {
        ++col;
        continue;
      }
      int start = col;
      while (col <= kScreenCols && !(shown[base + col - 1] == next[base + col - 1])) ++col;
      // col has stopped one past the run: if columns 3 to 5 differ, start is 3, col is 6 and the
      // length 3.
      runs.push_back({row, start, col - start});
    }
  }
  return runs;
}

}  // namespace rq

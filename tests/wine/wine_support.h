// Running the Windows build under Wine beside the Linux one: where the
// Windows folder is (RQ_WINDOWS_DIST, set by the Windows test stage), the
// command that starts one of its programs in a folder, and a pane's cells
// with their colours, so two programs' screens compare cell by cell.
#pragma once
#include <string>
#include <vector>

namespace rq::test {

// The Windows distribution folder; empty when the stage did not set one.
std::string WindowsDist();

// A shell command that starts the Windows program (RQ_104A.EXE,
// RQ_EXPORT.EXE, ...) under Wine in dir, with the environment settings
// given ("RQ_PRINTER=... "), and leaves the pane open after it ends with
// its exit status on the last line ("EXIT=N"). With first set, the
// program runs after that command of cmd.exe in the same console.
std::string WineProgram(const std::string& program, const std::string& dir,
                        const std::string& settings = "", const std::string& first = "");

// The same for the Linux program.
std::string LinuxProgram(const std::string& dir, const std::string& settings = "");

struct PaneCell {
  std::string glyph;  // UTF-8
  int fg = -1, bg = -1;  // terminal colour numbers, -1 the default
  bool bold = false, underline = false, reverse = false;
  bool operator==(const PaneCell&) const = default;
};
using PaneCells = std::vector<std::vector<PaneCell>>;

// The cells of `tmux capture-pane -e -p` output, row by row.
PaneCells CellsOfCapture(const std::string& capture);

// The first cell (row and column from 1) where the two differ, as text for
// a failure message; "" when they are the same.
std::string FirstDifference(const PaneCells& a, const PaneCells& b);

}  // namespace rq::test

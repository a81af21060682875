/*
 * Builds the shell commands that run either program in a tmux pane, and turns a captured pane into
 * cells that can be compared. A capture is read once from front to back: colour sequences change a
 * running state, and each character takes a copy of that state as its cell. Two such grids are
 * then walked together up to the first cell that differs.
 */
#include "wine/wine_support.h"

#include <cstdlib>

#include "support/test_support.h"

namespace rq::test {

std::string WindowsDist() {
  const char* dist = std::getenv("RQ_WINDOWS_DIST");
  return dist ? dist : "";
}

std::string WineProgram(const std::string& program, const std::string& dir,
                        const std::string& settings, const std::string& first) {
  const std::string path = WindowsDist() + "/" + program;
  // Wine's drive Z: is the root of this machine's files.
  std::string windowsPath = "Z:" + path;
  for (char& c : windowsPath)
    if (c == '/') c = '\\';
  // Wine itself takes the Unix path; only cmd.exe needs the Z: form with backslashes.
  const std::string run = first.empty() ? "wine " + ShellQuoted(path)
                                        : "wine cmd /c " + ShellQuoted(first + " & " + windowsPath);
  // The settings stand unquoted so the shell splits them into separate assignments for env. The
  // echo follows a semicolon, so a status is shown even when cd or the program fails.
  return "cd " + ShellQuoted(dir) + " && env WINEDEBUG=-all " + settings + " " + run +
         "; echo EXIT=$?; sleep 600";
}

std::string LinuxProgram(const std::string& dir, const std::string& settings) {
  return "cd " + ShellQuoted(dir) + " && env LANG=C.UTF-8 " + settings + " " +
         ShellQuoted(RQ_BINARY) + "; echo EXIT=$?; sleep 600";
}

namespace {

// params: what stands between ESC [ and m.
void ApplySgr(const std::string& params, PaneCell& state) {
  // Starting with one zero makes an empty ESC [ m a full reset; "1;31" gives 1 and 31.
  std::vector<int> n{0};
  for (char c : params) {
    if (c == ';') n.push_back(0);
    else if (c >= '0' && c <= '9') n.back() = n.back() * 10 + (c - '0');
  }
  for (size_t i = 0; i < n.size(); ++i) {
    const int p = n[i];
    if (p == 0) state = PaneCell{};
    else if (p == 1) state.bold = true;
    else if (p == 4) state.underline = true;
    else if (p == 7) state.reverse = true;
    else if (p == 22) state.bold = false;
    else if (p == 24) state.underline = false;
    else if (p == 27) state.reverse = false;
    else if (p >= 30 && p <= 37) state.fg = p - 30;
    else if (p >= 90 && p <= 97) state.fg = p - 90 + 8;
    else if (p >= 40 && p <= 47) state.bg = p - 40;
    else if (p >= 100 && p <= 107) state.bg = p - 100 + 8;
    else if (p == 39) state.fg = -1;
    else if (p == 49) state.bg = -1;
    else if ((p == 38 || p == 48) && i + 2 < n.size() && n[i + 1] == 5) {
      (p == 38 ? state.fg : state.bg) = n[i + 2];
      // Steps over the 5 and the colour number, or 38;5;1 would also turn on bold.
      i += 2;
    }
  }
}

}  // namespace

PaneCells CellsOfCapture(const std::string& capture) {
  PaneCells rows(1);
  // Lives outside the rows, since a colour stays in force across a newline until changed.
  PaneCell state;
  for (size_t i = 0; i < capture.size();) {
    const unsigned char c = static_cast<unsigned char>(capture[i]);
    if (c == 0x1B && i + 1 < capture.size() && capture[i + 1] == '[') {
      size_t end = capture.find_first_of("ABCDEFGHJKSTfmhl", i + 2);
      if (end == std::string::npos) break;
      if (capture[end] == 'm') ApplySgr(capture.substr(i + 2, end - i - 2), state);
      i = end + 1;
      continue;
    }
    if (c == '\n') {
      rows.emplace_back();
      ++i;
      continue;
    }
    // The lead byte gives the length of the UTF-8 character: 0xE2 means three bytes.
    size_t len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    PaneCell cell = state;
    cell.glyph = capture.substr(i, len);
    rows.back().push_back(cell);
    i += len;
  }
  while (!rows.empty() && rows.back().empty()) rows.pop_back();
  return rows;
}

std::string FirstDifference(const PaneCells& a, const PaneCells& b) {
  const size_t rows = std::max(a.size(), b.size());
  for (size_t r = 0; r < rows; ++r) {
    // Rows may differ in length; a missing cell counts as a space in default colours, so only
    // visible or coloured extras differ.
    const size_t cols = std::max(r < a.size() ? a[r].size() : 0, r < b.size() ? b[r].size() : 0);
    for (size_t c = 0; c < cols; ++c) {
      PaneCell x = r < a.size() && c < a[r].size() ? a[r][c] : PaneCell{" "};
      PaneCell y = r < b.size() && c < b[r].size() ? b[r][c] : PaneCell{" "};
      if (x == y) continue;
      auto show = [](const PaneCell& p) {
        return "'" + p.glyph + "' fg " + std::to_string(p.fg) + " bg " + std::to_string(p.bg) +
               (p.bold ? " bold" : "") + (p.underline ? " underline" : "") +
               (p.reverse ? " reverse" : "");
      };
      return "row " + std::to_string(r + 1) + " column " + std::to_string(c + 1) + ": " + show(x) +
             " against " + show(y);
    }
  }
  return "";
}

}  // namespace rq::test

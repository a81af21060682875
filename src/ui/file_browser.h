// The file browser: a framed, scrollable list titled "  Directory of Files  "
// of the files matching a mask in the current directory (and its
// subdirectories as "<DIR>"), with the number of matching files and their
// total size. Enter chooses (a directory opens); Alt-C changes to another
// directory typed by the user; Alt-B goes to the parent; the list can be
// re-sorted (native, name, extension, size, time; up or down); Alt-Z
// toggles a long and a short box; Esc ends without a choice. It opens on
// the first matching file (".." and the subfolders stand above it). With
// no matching file but subfolders it lists them; with nothing to open it
// asks "  No files  - enter filename  " for a typed name (a directory
// typed there opens it; Esc or an empty name: no choice).
// F2 steps the sort through native, name, extension, size and time; F3
// turns it between ascending and descending; letters jump to the next
// entry beginning with them.
// The browser draws between rows 4 and 22 so the callers' title box (rows
// 1 to 3) and Esc line (rows 23 to 25) stay visible.
#pragma once
#include <string>

namespace rq {

struct BrowseResult {
  bool chosen = false;
  std::string path;  // absolute path of the chosen (or typed) file
};

BrowseResult BrowseFiles(const std::string& mask);

}  // namespace rq

// The scrolling list view of the report preview: lines shown in a framed
// area, scrolled with the arrows, PgUp, PgDn, Home and End; Esc or Enter
// closes it.
#pragma once
#include <string>
#include <vector>

namespace rq {

// The lines stand inside the frame from (col1, row1) to (col2, row2);
// returns the key that closed the view.
int ShowListView(const std::vector<std::string>& lines, int col1, int row1, int col2, int row2);

}  // namespace rq

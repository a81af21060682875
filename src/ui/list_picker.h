// The list picker: a framed list of fixed-width texts. Arrows, PgUp, PgDn,
// Home and End move the highlight; a letter jumps to the next item (after
// the current one, wrapping) whose first capital letter is that letter, in
// either case typed; Enter chooses; Esc ends without a choice. Mouse: left
// button Enter, right button Esc.
#pragma once
#include <string>
#include <vector>

namespace rq {

struct ListPickerLayout {
  int firstRow = 4;     // first row of the list itself (the frame is around it)
  int visibleRows = 18; // rows of items shown at once (fewer when the list is shorter)
  int col = 0;          // first column of the items; 0 centres the list across the screen
  // Lists of dates: digits typed in a row ("1015", or "10/15" with its
  // slashes) go to the first item whose digits start with them.
  bool dateJump = false;
  // A key besides Enter and Esc that ends the pick (0: none), reported as
  // the last key.
  int alsoEndsWith = 0;
};

struct PickResult {
  int item = 1;     // the highlighted item, 1-based, also after Esc
  int lastKey = 0;  // key::Enter on a choice, key::Esc when left
  bool chosen() const;
};

// Items are shown as given (callers pass them at their fixed width).
PickResult PickFromList(const std::vector<std::string>& items, const ListPickerLayout& layout,
                        int startItem = 1);

// The first item (0-based) whose digits, other characters left out, start
// with those of typed; -1 when none does or typed holds no digit.
int FirstItemWithDigits(const std::vector<std::string>& items, const std::string& typed);

// The letter an item is jumped to by: its first character A to Z, or 0.
char HotLetterOf(const std::string& item);

}  // namespace rq

// The multi-field form with picture masks: "!" takes any printable
// character (32 to 126, and the code page 437 ones above 127) and stores it
// upper case (within the code page: é as É); "#" takes digits, "-",
// "." and "E"/"e". Up and Shift-Tab go to the previous field, Down, Tab and
// Enter to the next, wrapping; within a field Left, Right, Home, Ins
// (insert / overstrike), Backspace and Del edit. End and Esc end the form.
#pragma once
#include <string>
#include <vector>

namespace rq {

struct FormField {
  int col = 1, row = 1;
  std::string mask;   // one mask character per position; the field is as wide
  std::string value;  // as typed, no trailing spaces added
  // Full, it hands a digit typed at its end on to the next field, and
  // moves there on "-", "." or a space: "555-0150" fills a prefix and a
  // number.
  bool handsOnWhenFull = false;
};

// Runs the form from startField (0-based); returns key::End or key::Esc,
// and in endField (when given) the field it ended in.
int RunForm(std::vector<FormField>& fields, int startField = 0, int* endField = nullptr);

}  // namespace rq

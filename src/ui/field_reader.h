// The single-field reader: a prompt and an input field after it, for text,
// yes/no and whole numbers in a range. The field opens with the cursor on
// its first character; Esc ends the entry and is reported as the last key;
// Enter accepts. Number errors show "Invalid number - press any key to
// resume" or "Error value must be in the range <min> to <max> - press any
// key to resume" on row 24 in the error colours, sound a tone and keep asking.
// Editing: the first character typed before any editing key replaces the
// value shown (so a proposed value is kept with Enter or typed over); Left,
// Right, Home, End, Ins (insert / overstrike, overstrike at first),
// Backspace and Del edit it in place. The cursor is shown (normal shape)
// while a field is open and its shape put back after.
#pragma once
#include <string>

#include "ui/draw.h"

namespace rq {

struct TextResult {
  std::string text;  // as typed, trailing spaces removed
  int lastKey = 0;   // key::Enter or key::Esc
};

// Prompt at (col, row), field of width characters right after it. With a
// frame, a box is drawn around prompt and field (one row above and below).
TextResult ReadText(int col, int row, const std::string& prompt, int width,
                    const std::string& initial, Frame frame = Frame::None);

// The same for a long text (a full path) in a field of view columns that
// scrolls sideways: up to length characters are taken.
TextResult ReadLongText(int col, int row, const std::string& prompt, int view, int length,
                        const std::string& initial, Frame frame = Frame::None);

struct YesNoResult {
  bool yes = false;
  int lastKey = 0;  // key::Enter, 'Y', 'N' or key::Esc
};

// The answer a yes/no field shows before a key is typed.
enum class Offered { No, Yes };

// A one-letter field showing "Y" or "N" after the prompt; typing Y or N
// (either case) answers at once, Enter keeps the answer shown, Esc is
// reported with the answer shown.
YesNoResult ReadYesNo(int col, int row, const std::string& prompt, Offered offered);

struct NumberResult {
  long value = 0;
  int lastKey = 0;  // key::Enter or key::Esc (value then is the initial one)
};

NumberResult ReadNumber(int col, int row, const std::string& prompt, int width, long min,
                        long max, long initial);

}  // namespace rq

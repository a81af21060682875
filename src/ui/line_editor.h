// One line of editing, the same in the single-field reader and in every
// field of the form: Left, Right, Home, End, Ins (insert / overstrike,
// overstrike at first), Backspace and Del, and typed characters through the
// field's picture mask.
#pragma once
#include <string>

namespace rq {

// Mask characters: '!' takes any character and stores it upper case, '#'
// takes the numeric characters (digits, "-", "." and "E"/"e"); any other
// mask character takes what is typed as it is.
constexpr char kMaskUpper = '!';
constexpr char kMaskNumeric = '#';
constexpr char kMaskAsTyped = '*';

struct LineEditor {
  std::string mask;  // one character per position; the field is as wide
  std::string text;  // never wider than the mask
  int pos = 0;       // cursor, 0 .. width
  bool insert = false;
  // The reader's field: it is filled with blanks, so the cursor may stand
  // anywhere in it and typing past the text fills the gap; trailing blanks
  // are no part of the text. Without it (the form) the text is exactly as
  // typed and the cursor stays within it.
  bool blankFilled = false;
  // The first character typed before any other key replaces the whole text,
  // so a proposed value is kept with Enter or typed over in one go.
  bool typingReplaces = false;
  // A field that hands on to the next when full (the phone prefix): a
  // digit, "-", "." or space typed past its end is not refused but ends
  // the edit, EditField returning the key.
  bool handsOnWhenFull = false;

  enum class Outcome {
    Edited,      // the key was an editing key or a character the field took
    Refused,     // a character the position's mask refuses
    Full,        // a character past the field's width: the caller sounds the tone
    Untypable,   // a character code page 437 cannot hold: the caller sounds the tone
    NotEditing,  // not a key of the editor (Enter, Esc, Up, function keys ...)
  };
  Outcome apply(int key);

  int width() const { return static_cast<int>(mask.size()); }
  // The field as drawn: the text filled out with blanks to the width.
  std::string shown() const;
  // The column of the cursor within the field (on the last one when past it).
  int cursorOffset() const;
};

// Draws the field at (col, row) in the standard colours and edits it until
// a key for which ends() is true, or one a full field hands on; returns
// that key. Untypable characters and characters past the width sound the
// tone. With view set (fewer columns than the field is wide) the field
// shows that many columns and scrolls sideways to keep the cursor in them.
int EditField(LineEditor& editor, int col, int row, bool (*ends)(int key), int view = 0);

}  // namespace rq

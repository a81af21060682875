// Code page 437 at the terminal edge: the cells keep the PC byte, and only
// here does it become something a terminal can show.
#pragma once
#include <cstdint>

namespace rq {

// The Unicode glyph of every CP437 byte (0 shows as a space; 1-31 and 127
// are the PC's picture characters, not controls).
extern const char32_t kCp437ToUnicode[256];

// The glyph for a terminal without a UTF-8 locale: printable ASCII stays,
// lines become + - |, shades and blocks #, arrows and triangles their ASCII
// look-alikes, accented letters their base letter, anything else '?'.
char Cp437Ascii(uint8_t ch);

// The byte of a Unicode character at or above 128 that the code page holds
// there; -1 when it holds none (the picture characters below 128 stand
// where the control keys are, so they are not typed).
int Cp437FromUnicode(char32_t c);

// Upper case within the code page: a-z and the small letters whose capital
// it also holds (é É, ñ Ñ, ü Ü, ç Ç, ...); every other byte is unchanged.
uint8_t Cp437Upper(uint8_t ch);

}  // namespace rq

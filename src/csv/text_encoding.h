// The encodings a CSV file comes in, and the letters the data files hold:
// a spreadsheet saves UTF-8 (with or without a byte-order mark) or the
// Windows code page, the class files hold code page 437.
#pragma once
#include <string>
#include <string_view>

namespace rq {

bool IsUtf8(std::string_view bytes);

enum class TextEncoding { Utf8, Utf8WithMark, Windows1252 };

// How the encoding is named to the user.
const char* TextEncodingName(TextEncoding encoding);

// The text as UTF-8: valid UTF-8 as it is (a leading byte-order mark
// dropped), anything else read as Windows-1252. read says which.
std::string Utf8OfInput(std::string_view bytes, TextEncoding& read);

// The encoding of bytes that are neither of those and would be misread as
// Windows-1252: UTF-16 or UTF-32 (by its byte-order mark, or a zero byte
// beside the first letter), or UTF-8's mark before text that is not UTF-8.
// An empty text for bytes Utf8OfInput reads.
std::string UnreadEncoding(std::string_view bytes);

// A file read in pieces, never held whole: the encodings its first bytes
// name (enough: the first four), its mark, and the text of a marked file
// that turns out not to be UTF-8; UnreadEncoding is the first or the last.
std::string UnreadEncodingOfStart(std::string_view firstBytes);
bool HasByteOrderMark(std::string_view bytes);
extern const char* const kMarkBeforeWindows1252;
// Windows-1252 bytes as UTF-8, as Utf8OfInput reads a file that is not UTF-8.
std::string Utf8OfWindows1252(std::string_view bytes);

// UTF-8 text as code page 437 bytes. False when a character has no place
// in the code page (control characters included: no form takes them);
// bad is then that character as UTF-8.
bool Cp437OfUtf8(std::string_view utf8, std::string& cp437, std::string& bad);

// Code page 437 bytes compared as the program's names are: case does not
// count, within the code page.
bool SameCp437Text(std::string_view a, std::string_view b);

}  // namespace rq

// CSV as a spreadsheet and a script read it: fields separated by commas,
// quoted where they hold a comma, a quote or a line end, rows ended by
// carriage return and line feed, text in UTF-8. A text field a spreadsheet
// would run as a formula goes out behind an apostrophe.
#pragma once
#include <string>
#include <string_view>

#include "data/text_field.h"

namespace rq {

// The UTF-8 letters of CP437 bytes (a zero byte reads as a space, as the
// screen shows it).
std::string Utf8OfCp437(std::string_view cp437);

// CP437 text without its trailing blanks, as UTF-8: how every fixed-width
// field of the data files goes out.
std::string CsvText(std::string_view cp437);
template <size_t N>
std::string CsvText(const TextField<N>& field) {
  return CsvText(field.str());
}

// True for a text that begins with "=", "+", "-", "@", a tab or a carriage
// return, which a spreadsheet takes for a formula, or with the apostrophe
// itself, so that taking the guard off again gives back every text.
bool NeedsFormulaGuard(std::string_view text);
// A field as read back: the one apostrophe the guard put in front taken off.
std::string_view WithoutFormulaGuard(std::string_view field);

// Appends one text field (UTF-8), guarded and quoted where it must be.
void AppendCsvField(std::string& out, std::string_view field);
// Appends a number as it is: numbers are never guarded.
inline void AppendCsvNumber(std::string& out, std::string_view number) { out += number; }

// Builds a row of text fields: AppendCsvRow(out, {"a", "b"}).
void AppendCsvRow(std::string& out, std::initializer_list<std::string_view> fields);

// A file name as CSV text: a valid UTF-8 name as it is, any other as the
// code page 437 letters of its bytes, so every file stays valid UTF-8.
std::string CsvFileName(std::string_view name);
// A file name, or any text read from a file, for a terminal or a log: as
// CsvFileName makes it, with control bytes as \xHH besides.
std::string ShownText(std::string_view name);

constexpr std::string_view kCsvLineEnd = "\r\n";

}  // namespace rq

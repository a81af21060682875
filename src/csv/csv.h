// CSV as a spreadsheet and a script read it: fields separated by commas,
// quoted where they hold a comma, a quote or a line end, rows ended by
// carriage return and line feed, text in UTF-8.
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

// Appends one field (UTF-8), quoted when it must be.
void AppendCsvField(std::string& out, std::string_view field);

// Builds a row field by field: AppendCsvRow(out, {"a", "b"}).
void AppendCsvRow(std::string& out, std::initializer_list<std::string_view> fields);

constexpr std::string_view kCsvLineEnd = "\r\n";

}  // namespace rq

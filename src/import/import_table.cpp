/*
 * Checks the header line and each row's shape, and converts single fields to code page 437,
 * wording the refusal where something does not fit. The header comes first: rows are measured
 * against its length, and a field's refusal takes its column name from it. RowRefusal has to pass
 * a row before FieldInCp437 sees it, because the latter indexes row and header unchecked. The two
 * answer in opposite senses: true from RowRefusal means refused, true from FieldInCp437 means
 * usable.
 */
#include "import/import_table.h"

#include "csv/csv.h"

namespace rq {

std::string RefusalText(const Refusal& r) {
  std::string text = "line " + std::to_string(r.line);
  if (r.column > 0) {
    text += ", column " + std::to_string(r.column);
    if (!r.columnName.empty()) text += " (" + r.columnName + ")";
  }
  // The reason quotes the file's own text, which may hold anything.
  return text + ": " + ShownText(r.reason);
}

int ImportTable::column(std::string_view name) const {
  for (size_t i = 0; i < header.size(); ++i)
    if (header[i] == name) return static_cast<int>(i);
  return -1;
}

namespace {

std::string HeaderName(std::string name) {
  const size_t first = name.find_first_not_of(" \t");
  const size_t last = name.find_last_not_of(" \t");
  // A name of blanks alone has no first character to keep, and substr from npos would throw.
  name = first == std::string::npos ? "" : name.substr(first, last - first + 1);
  for (char& c : name)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return name;
}

size_t LetterCount(std::string_view utf8) {
  size_t n = 0;
  // Continuation bytes (10xxxxxx) are skipped, so a two-byte é counts as one letter.
  for (char c : utf8) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

}  // namespace

bool ReadImportHeader(const CsvRecord* first, ImportTable& table, std::string& error) {
  if (!first) {
    error = "the file is empty; it needs a header line of column names";
    return false;
  }
  if (!first->problem.empty()) {
    error = "the header line is not CSV: " + first->problem;
    return false;
  }
  table.header.clear();
  for (const std::string& name : first->fields) table.header.push_back(HeaderName(name));
  // The names are compared already trimmed and lowered, so "Sex" and " sex" clash. Blank names may
  // repeat.
  for (size_t i = 0; i < table.header.size(); ++i)
    for (size_t j = 0; j < i; ++j)
      if (!table.header[i].empty() && table.header[i] == table.header[j]) {
        error = "the header names " + table.header[i] + " twice (columns " +
                std::to_string(j + 1) + " and " + std::to_string(i + 1) + ")";
        return false;
      }
  return true;
}

bool RowRefusal(const ImportTable& table, const CsvRecord& row, Refusal& refusal) {
  if (!row.problem.empty()) {
    refusal = {row.line, row.badColumn, "", "not CSV: " + row.problem};
    return true;
  }
  if (row.fields.size() != table.header.size()) {
    refusal = {row.line, 0, "",
               std::to_string(row.fields.size()) + " fields where the header has " +
                   std::to_string(table.header.size())};
    return true;
  }
  return false;
}

bool FieldInCp437(const ImportTable& table, const CsvRecord& row, int column, size_t width,
                  std::string& cp437, Refusal& refusal) {
  const std::string& name = table.header[static_cast<size_t>(column)];
  std::string_view text = WithoutFormulaGuard(row.fields[static_cast<size_t>(column)]);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  std::string bad;
  if (!Cp437OfUtf8(text, cp437, bad)) {
    std::string shown;
    for (unsigned char c : bad) {
      static const char hex[] = "0123456789ABCDEF";
      shown += "\\x";
      shown += hex[c >> 4];
      shown += hex[c & 15];
    }
    // A single byte is plain ASCII, and C2 80 to C2 9F are the UTF-8 forms of the control
    // characters U+0080 to U+009F; anything else is reported as a letter.
    const bool control = bad.size() == 1 || (bad.size() == 2 && static_cast<unsigned char>(bad[0]) == 0xC2 &&
                                             static_cast<unsigned char>(bad[1]) < 0xA0);
    refusal = {row.line, column + 1, name,
               control ? "a control character (" + shown + ") no field can hold"
                       : "the letter " + bad + " (" + shown + ") that code page 437 cannot hold"};
    return false;
  }
  // Code page 437 takes one byte a letter, so this size is the width in the file; measured in
  // UTF-8, five é would count as ten.
  if (cp437.size() > width) {
    refusal = {row.line, column + 1, name,
               std::to_string(LetterCount(text)) + " letters, wider than its " +
                   std::to_string(width) + " (nothing is cut)"};
    return false;
  }
  return true;
}

std::string Quoted(std::string_view cp437) { return "\"" + Utf8OfCp437(cp437) + "\""; }

}  // namespace rq

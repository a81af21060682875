/*
 * Splits a whole CSV text into records in one pass, with a position and a line count that move
 * forward together. A broken field ends its record, which is still returned with its column and
 * problem set and only the fields before the bad one. Reading then resumes on the next line,
 * except after an unclosed quote, which uses up the rest of the text.
 */
#include "csv/csv_reader.h"

namespace rq {

namespace {

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

// Past one line end at text[at]: CRLF counts as one.
size_t PastLineEnd(std::string_view text, size_t at) {
  if (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n') return at + 2;
  return at + 1;
}

// Past the rest of a broken record: to the end of its line.
size_t PastLine(std::string_view text, size_t at, int& line) {
  while (at < text.size() && !IsLineEnd(text[at])) ++at;
  if (at < text.size()) {
    at = PastLineEnd(text, at);
    ++line;
  }
  return at;
}

}  // namespace

std::vector<CsvRecord> ReadCsvRecords(std::string_view text) {
  std::vector<CsvRecord> records;
  int line = 1;
  size_t at = 0;
  while (at < text.size()) {
    if (IsLineEnd(text[at])) {
      // Blank lines give no record but still count, so later line numbers match the text.
      at = PastLineEnd(text, at);
      ++line;
      continue;
    }
    CsvRecord record;
    record.line = line;
    std::string field;
    bool done = false;
    while (!done) {
      // Columns count from 1, so a nonzero badColumn marks a broken record.
      const int column = static_cast<int>(record.fields.size()) + 1;
      field.clear();
      if (at < text.size() && text[at] == '"') {
        const int opened = line;
        ++at;
        for (;;) {
          if (at >= text.size()) {
            record.badColumn = column;
            record.problem = "a quote opened on line " + std::to_string(opened) + " is never closed";
            records.push_back(std::move(record));
            return records;
          }
          const char c = text[at];
          if (c == '"') {
            if (at + 1 < text.size() && text[at + 1] == '"') {
              field += '"';
              at += 2;
              continue;
            }
            ++at;
            break;
          }
          // A CRLF inside quotes counts once, at its line feed; a lone carriage return counts by
          // itself. The bytes stay in the field as they are.
          if (c == '\n' || (c == '\r' && (at + 1 >= text.size() || text[at + 1] != '\n'))) ++line;
          field += c;
          ++at;
        }
        if (at < text.size() && text[at] != ',' && !IsLineEnd(text[at])) {
          record.badColumn = column;
          record.problem = "text after the closing quote";
          at = PastLine(text, at, line);
          break;
        }
      } else {
        while (at < text.size() && text[at] != ',' && !IsLineEnd(text[at])) {
          if (text[at] == '"') {
            record.badColumn = column;
            record.problem = "a quote inside a field that does not begin with one";
            break;
          }
          field += text[at++];
        }
        // The inner break left only the character loop; this one leaves the record, skipping the
        // push of the partial field.
        if (record.badColumn) {
          at = PastLine(text, at, line);
          break;
        }
      }
      record.fields.push_back(field);
      if (at < text.size() && text[at] == ',') {
        // The comma promises another field, so "a," gives two, the second empty, even at the end
        // of the text.
        ++at;
        continue;
      }
      if (at < text.size()) {
        at = PastLineEnd(text, at);
        ++line;
      }
      done = true;
    }
    records.push_back(std::move(record));
  }
  return records;
}

}  // namespace rq

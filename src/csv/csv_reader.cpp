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

// One record from text[at], which is no line end; at and line past it.
void ReadRecord(std::string_view text, size_t& at, int& line, CsvRecord& record) {
  record = CsvRecord{};
  record.line = line;
  std::string field;
  for (;;) {
    const int column = static_cast<int>(record.fields.size()) + 1;
    field.clear();
    if (at < text.size() && text[at] == '"') {
      const int opened = line;
      ++at;
      for (;;) {
        if (at >= text.size()) {
          record.badColumn = column;
          record.problem = "a quote opened on line " + std::to_string(opened) + " is never closed";
          return;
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
        if (c == '\n' || (c == '\r' && (at + 1 >= text.size() || text[at + 1] != '\n'))) ++line;
        field += c;
        ++at;
      }
      if (at < text.size() && text[at] != ',' && !IsLineEnd(text[at])) {
        record.badColumn = column;
        record.problem = "text after the closing quote";
        at = PastLine(text, at, line);
        return;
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
      if (record.badColumn) {
        at = PastLine(text, at, line);
        return;
      }
    }
    record.fields.push_back(field);
    if (at < text.size() && text[at] == ',') {
      ++at;
      continue;
    }
    if (at < text.size()) {
      at = PastLineEnd(text, at);
      ++line;
    }
    return;
  }
}

}  // namespace

CsvStep NextCsvRecord(std::string_view text, bool last, size_t& at, int& line, CsvRecord& record) {
  while (at < text.size() && IsLineEnd(text[at])) {
    // A carriage return at the end of a piece may be the first half of CRLF.
    if (!last && text[at] == '\r' && at + 1 == text.size()) return CsvStep::NeedMore;
    at = PastLineEnd(text, at);
    ++line;
  }
  if (at >= text.size()) return last ? CsvStep::End : CsvStep::NeedMore;
  const size_t from = at;
  const int fromLine = line;
  ReadRecord(text, at, line, record);
  // A record that reaches the end of a piece may go on in the next: every
  // look past a byte the reader makes is within the record.
  if (!last && at >= text.size()) {
    at = from;
    line = fromLine;
    return CsvStep::NeedMore;
  }
  return CsvStep::Record;
}

std::vector<CsvRecord> ReadCsvRecords(std::string_view text) {
  std::vector<CsvRecord> records;
  int line = 1;
  size_t at = 0;
  CsvRecord record;
  while (NextCsvRecord(text, true, at, line, record) == CsvStep::Record) records.push_back(std::move(record));
  return records;
}

}  // namespace rq

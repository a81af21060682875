// CSV read as RFC 4180 writes it, line ends of CRLF, LF or CR alike:
// fields split at commas, a quoted field may hold commas, doubled quotes
// and line ends.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace rq {

struct CsvRecord {
  int line = 0;  // the line it begins on, counted from 1
  std::vector<std::string> fields;
  // A record that is not CSV: the column (counted from 1) where it goes
  // wrong and why. Its fields are then not to be used.
  int badColumn = 0;
  std::string problem;
};

// Every record of the text; blank lines are no records.
std::vector<CsvRecord> ReadCsvRecords(std::string_view text);

// A text read in pieces, one record at a time: the record at or after at
// (blank lines passed), at and line moved past it. last: the text runs to
// the end of the file. A record that reaches the end of a piece that is
// not the last may go on in the next: NeedMore, with at and line where
// that record begins. The records are those ReadCsvRecords gives.
enum class CsvStep { Record, NeedMore, End };
CsvStep NextCsvRecord(std::string_view text, bool last, size_t& at, int& line, CsvRecord& record);

}  // namespace rq

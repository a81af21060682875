// A CSV file as rq_import reads it: decoded to UTF-8, a header of column
// names (any case), and the refusals of its lines with line, column and
// reason.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "csv/csv_reader.h"
#include "csv/text_encoding.h"

namespace rq {

struct Refusal {
  int line = 0;
  int column = 0;          // counted from 1; 0 for the line as a whole
  std::string columnName;  // empty for the line as a whole
  std::string reason;
};

// The refusals one class's plan meets: all counted, the first kHeld kept
// to be said after the class's heading, which gives their count. A class
// with more is planned once more with say set, which says each as it
// comes and keeps none: a roster of 300,000 lines for one class holds no
// 300,000 refusals.
struct ClassRefusals {
  static constexpr size_t kHeld = 1000;
  size_t count = 0;
  std::vector<Refusal> held;
  std::function<void(const Refusal&)> say;
  void add(Refusal refusal) {
    ++count;
    if (say)
      say(refusal);
    else if (held.size() < kHeld)
      held.push_back(std::move(refusal));
  }
  bool whole() const { return held.size() == count; }
};

// "line 9, column 7 (sex): the sex must be M or F, not "X"".
std::string RefusalText(const Refusal& refusal);

struct ImportTable {
  std::vector<std::string> header;  // lower case, blanks around trimmed
  std::vector<CsvRecord> rows;      // records after the header: a batch of them
  // The column of a name (0-based), or -1.
  int column(std::string_view name) const;
};

// The header from the file's first record (none: an empty file). False
// with the reason when it is no header line.
[[nodiscard]] bool ReadImportHeader(const CsvRecord* first, ImportTable& table, std::string& error);

// The refusal of a row that is not CSV or whose field count is not the
// header's; false when the row can be used.
bool RowRefusal(const ImportTable& table, const CsvRecord& row, Refusal& refusal);

// One field as the data files hold it: the formula guard taken off,
// trailing blanks dropped (the files do not tell them from padding), in
// code page 437 and no wider than width. False with the refusal otherwise.
bool FieldInCp437(const ImportTable& table, const CsvRecord& row, int column, size_t width,
                  std::string& cp437, Refusal& refusal);

// Code page 437 text as the user reads it (UTF-8), in quotes.
std::string Quoted(std::string_view cp437);

}  // namespace rq

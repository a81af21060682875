// A CSV file as rq_import reads it: decoded to UTF-8, a header of column
// names (any case), and the refusals of its lines with line, column and
// reason.
#pragma once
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

// "line 9, column 7 (sex): the sex must be M or F, not "X"".
std::string RefusalText(const Refusal& refusal);

struct ImportTable {
  TextEncoding encoding = TextEncoding::Utf8;
  std::vector<std::string> header;  // lower case, blanks around trimmed
  std::vector<CsvRecord> rows;      // the records after the header
  // The column of a name (0-based), or -1.
  int column(std::string_view name) const;
};

// False with the reason when the file holds no header line.
[[nodiscard]] bool ReadImportTable(std::string_view bytes, ImportTable& table, std::string& error);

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

// The CSV file rq_import reads, read in pieces and never held whole: a
// month of a district's day codes costs the run no more memory than a day.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "csv/csv_reader.h"
#include "csv/text_encoding.h"
#include "platform/files/unique_fd.h"

namespace rq {

struct ImportFile {
  UniqueFd fd;
  uint64_t size = 0;
  TextEncoding encoding = TextEncoding::Utf8;  // as far as the file has been read
  uint64_t textFrom = 0;                       // past a byte-order mark
};

// Opens the file and reads what its first bytes say of its encoding. False
// with the reason, the file named as shown.
bool OpenImportFile(const std::string& path, const std::string& shown, ImportFile& file,
                    std::string& error);

// Records in the file: the bytes [from, to), the first beginning on line.
struct RecordSpan {
  uint64_t from = 0, to = 0;
  int line = 1;
};

// Records as read, their fields in UTF-8, each with the bytes it takes.
struct RecordBatch {
  std::vector<CsvRecord> rows;
  std::vector<uint64_t> starts, ends;
  std::string_view bytes;  // the bytes read through, as the file holds them
};

// Reads the records of span in batches of some hundred kilobytes, each to
// take, which returns false to read no further. A read that fails is a
// run-time error 100.
void ReadRecords(const ImportFile& file, const RecordSpan& span,
                 const std::function<bool(RecordBatch&)>& take);

}  // namespace rq

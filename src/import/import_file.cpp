#include "import/import_file.h"

#include <algorithm>
#include <cstring>

#include "platform/files/file_reading.h"
#include "platform/files/scratch_file.h"
#include "platform/program/run_time_error.h"

namespace rq {

namespace {

// A roster of 10,000 classes is some 30 MB; a file past this is no roster.
constexpr uint64_t kLargestFile = uint64_t{1} << 31;
constexpr size_t kPiece = size_t{256} << 10;

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

}  // namespace

bool OpenImportFile(const std::string& path, const std::string& shown, ImportFile& file,
                    std::string& error) {
  file.fd = OpenForPieces(path, file.size);
  if (!file.fd.valid()) {
    error = "cannot read " + shown + " (missing, or not an ordinary file)";
    return false;
  }
  if (file.size >= kLargestFile) {
    error = shown + " is too large for a CSV file of this district";
    return false;
  }
  std::string first(static_cast<size_t>(std::min<uint64_t>(file.size, 4)), '\0');
  if (int e = ReadScratch(file.fd.get(), 0, first.data(), first.size()))
    RunTimeError(dos_error::ReadError, "reading " + shown + ": " + std::strerror(e));
  if (const std::string unread = UnreadEncodingOfStart(first); !unread.empty()) {
    error = shown + ": the file is " + unread + ", which is not read; save it as UTF-8 or as Windows-1252";
    return false;
  }
  // Taken for UTF-8 until a byte says otherwise.
  const bool marked = HasByteOrderMark(first);
  file.encoding = marked ? TextEncoding::Utf8WithMark : TextEncoding::Utf8;
  file.textFrom = marked ? 3 : 0;
  return true;
}

void ReadRecords(const ImportFile& file, const RecordSpan& span,
                 const std::function<bool(RecordBatch&)>& take) {
  std::string piece;        // the file's bytes from pieceFrom
  uint64_t pieceFrom = span.from, readTo = span.from;
  size_t at = 0;
  int line = span.line;
  RecordBatch batch;
  for (;;) {
    // What the last piece left unread (a record cut at its end) comes first.
    piece.erase(0, at);
    pieceFrom += at;
    at = 0;
    const size_t kept = piece.size();
    const size_t want = static_cast<size_t>(std::min<uint64_t>(std::max(kPiece, kept), span.to - readTo));
    piece.resize(kept + want);
    if (int e = ReadScratch(file.fd.get(), readTo, piece.data() + kept, want))
      RunTimeError(dos_error::ReadError, std::string("reading the CSV file: ") + std::strerror(e));
    readTo += want;
    const bool last = readTo == span.to;
    batch.rows.clear();
    batch.starts.clear();
    batch.ends.clear();
    CsvStep step;
    for (;;) {
      size_t start = at;
      while (start < piece.size() && IsLineEnd(piece[start])) ++start;
      CsvRecord record;
      step = NextCsvRecord(piece, last, at, line, record);
      if (step != CsvStep::Record) break;
      batch.starts.push_back(pieceFrom + start);
      batch.ends.push_back(pieceFrom + at);
      batch.rows.push_back(std::move(record));
    }
    // Every byte that means something to CSV is the same in both: the
    // fields alone differ.
    if (file.encoding == TextEncoding::Windows1252)
      for (CsvRecord& r : batch.rows)
        for (std::string& f : r.fields) f = Utf8OfWindows1252(f);
    batch.bytes = std::string_view(piece).substr(0, at);
    if (!take(batch) || step == CsvStep::End) return;
  }
}

}  // namespace rq

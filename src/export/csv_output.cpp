#include "export/csv_output.h"

#include <cstring>

namespace rq {

namespace {

// Pieces of a megabyte: few write calls, and a buffer that stays in cache.
constexpr size_t kPieceBytes = size_t{1} << 20;

}  // namespace

CsvOutput::CsvOutput(std::string path, std::string_view header, bool mark)
    : path_(path), file_(std::move(path)), buffer_(new char[kPieceBytes]), room_(kPieceBytes) {
  if (mark) add("\xEF\xBB\xBF");
  add(header);
}

// A failed write sticks in file_ and is told by writeRest and the flush.
void CsvOutput::makeRoom(size_t n) {
  if (used_ > 0) (void)file_.write({buffer_.get(), used_});
  used_ = 0;
  if (n > room_) {
    buffer_.reset(new char[n]);
    room_ = n;
  }
}

void CsvOutput::add(std::string_view rows) {
  // A piece larger than the buffer (a long journal) is written as it is.
  if (rows.size() > room_) {
    makeRoom(0);
    (void)file_.write(rows);
    return;
  }
  std::memcpy(space(rows.size()), rows.data(), rows.size());
  used_ += rows.size();
}

bool CsvOutput::writeRest() {
  if (used_ > 0) (void)file_.write({buffer_.get(), used_});
  used_ = 0;
  return file_.error() == 0;
}

int CsvOutput::flushToDisk() {
  (void)writeRest();  // its failure is the flush's
  return file_.flushToDisk();
}

int CsvOutput::putInPlace() { return file_.putInPlace(); }

}  // namespace rq

// One CSV file of the export: rows gathered in a buffer of its own and
// written on in large pieces to a temporary file, put in place only when
// the whole export has gone well.
#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "platform/files/replacing_save_file.h"

namespace rq {

class CsvOutput {
 public:
  // With mark set the file begins with the UTF-8 byte-order mark.
  CsvOutput(std::string path, std::string_view header, bool mark = false);

  // Room for at least n bytes of rows, written straight into the buffer;
  // filled(end) then says where they stop. The buffer is written on first
  // when it lacks the room.
  char* space(size_t n) {
    if (room_ - used_ < n) makeRoom(n);
    return buffer_.get() + used_;
  }
  void filled(const char* end) { used_ = static_cast<size_t>(end - buffer_.get()); }
  void add(std::string_view rows);

  // 0, or the errno of the first write that failed.
  int error() const { return file_.error(); }
  const std::string& path() const { return path_; }
  // Writes what is left in the buffer; false when a write has failed.
  [[nodiscard]] bool writeRest();
  // Writes what is left and flushes the file to disk, still under its
  // temporary name; 0 or an errno (the temporary file then gone).
  [[nodiscard]] int flushToDisk();
  // Puts the flushed file in place; 0 or an errno. The folder's entry is
  // the caller's to flush, once for every file.
  [[nodiscard]] int putInPlace();

 private:
  void makeRoom(size_t n);
  std::string path_;
  ReplacingFile file_;
  std::unique_ptr<char[]> buffer_;
  size_t room_ = 0, used_ = 0;
};

}  // namespace rq

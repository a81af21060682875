#include "print/file_printer.h"

#include <fcntl.h>
#include <unistd.h>

#include "platform/write_all.h"

namespace rq {

FilePrinter::~FilePrinter() {
  flush();
  if (fd_ >= 0) ::close(fd_);
}

bool FilePrinter::write(const std::string& bytes) {
  pending_ += bytes;
  return pending_.size() < 65536 || flush();
}

bool FilePrinter::flush() {
  if (pending_.empty()) return true;
  if (fd_ < 0) fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  bool ok = fd_ >= 0 && writeAll(fd_, pending_);
  pending_.clear();
  return ok;
}

}  // namespace rq

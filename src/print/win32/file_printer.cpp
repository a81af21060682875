#include "print/file_printer.h"

#include <windows.h>

#include <cerrno>

#include "platform/file_names.h"
#include "platform/win32/file_handle.h"
#include "platform/win32/wide_names.h"

namespace rq {

namespace {

// Written a quarter megabyte at a time: the file system takes large writes
// for less a byte. The room is made once, with some to spare for the line
// that crosses the mark.
constexpr size_t kGatherBytes = 262144, kGatherRoom = kGatherBytes + kGatherBytes / 8;

}  // namespace

FilePrinter::~FilePrinter() {
  limit_.limitMs = 0;
  flush();
}

bool FilePrinter::write(std::string_view bytes) {
  if (pending_.capacity() < kGatherRoom) pending_.reserve(kGatherRoom);
  pending_ += bytes;
  return pending_.size() < kGatherBytes || flush();
}

bool FilePrinter::writeLine(std::string_view text) {
  if (pending_.capacity() < kGatherRoom) pending_.reserve(kGatherRoom);
  pending_ += text;
  pending_ += "\r\n";
  return pending_.size() < kGatherBytes || flush();
}

bool FilePrinter::endJob() {
  bool ok = flush();
  fd_.reset();
  return ok;
}

// Opens the print file for appending (shared, so another program may read
// it meanwhile) and remembers which file it is. Returns 0 or an errno value.
// LPT1.PRN is taken as a file name, not as the port LPT1.
int FilePrinter::openTarget(bool create) {
  fd_.reset();
  HANDLE h = CreateFileW(ExactFileName(path_).c_str(), FILE_APPEND_DATA,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         create ? OPEN_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return ErrnoOfLastError();
  fd_.reset(DescriptorOf(h, false));
  if (!fd_.valid()) return errno;
  opened_ = StampOfOpenFile(fd_.get());
  return 0;
}

// True when the file held open is still the one at the path.
bool FilePrinter::stillAtPath() const {
  if (!fd_.valid()) return false;
  HANDLE h = CreateFileW(ExactFileName(path_).c_str(), 0,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  const int fd = DescriptorOf(h, true);
  if (fd < 0) return false;
  UniqueFd named(fd);
  return SameFile(StampOfOpenFile(named.get()), opened_);
}

// What has gathered goes, written or not: a failed flush drops it. The
// buffer keeps its room for the next bytes.
bool FilePrinter::flush() {
  if (pending_.empty()) return true;
  const int e = writePending();
  pending_.clear();
  if (e == 0) return true;
  failure_ = PrinterFailure(path_, e, limit_);
  return false;
}

int FilePrinter::writePending() {
  if (!stillAtPath()) {
    if (int e = openTarget(true); e != 0) return e;
  }
  if (int e = WriteToPrinter(fd_.get(), pending_, limit_); e != 0) {
    fd_.reset();
    return e;
  }
  return 0;
}

uint8_t FilePrinter::statusByte() {
  if (stillAtPath()) return kStatusReady;
  int e = openTarget(false);
  if (e == 0) return kStatusReady;
  if (e == ENOTDIR) return kStatusOffLine;  // the folder is a file, not a folder
  if (e != ENOENT) return kStatusError;
  // No file yet: it is made in its folder when the printout starts.
  std::string dir = DirName(path_);
  return NewFileStatus(dir.empty() ? "." : dir);
}

}  // namespace rq

// The print file's gathering and writing, the same on every system; where
// it is opened and how it is known again are in file_printer_target.cpp.
#include "print/file_printer.h"

#include <cerrno>

#include "platform/files/file_names.h"

namespace rq {

namespace {
// Written a quarter megabyte at a time: the file system takes large writes
// for less a byte. The room is made once, with some to spare for the line
// that crosses the mark.
constexpr size_t kGatherBytes = 262144, kGatherRoom = kGatherBytes + kGatherBytes / 8;
}  // namespace

FilePrinter::~FilePrinter() {
  // What a run that ended mid-printout had gathered still goes out, but
  // without waiting: the screen may be gone by now.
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
  // A FIFO is held open from here to the printout's end: closing it would
  // tell its reader the printout is over before it began.
  if (stillAtPath()) return kStatusReady;
  int e = openTarget(false);
  if (e == 0) return kStatusReady;
  if (e == ENXIO) return kStatusOffLine;  // a FIFO nobody reads (POSIX)
  if (e == ENOTDIR) return kStatusOffLine;  // the folder is a file, not a folder
  if (e != ENOENT) return kStatusError;
  // No file yet: it is made in its folder when the printout starts.
  std::string dir = DirName(path_);
  return NewFileStatus(dir.empty() ? "." : dir);
}

}  // namespace rq

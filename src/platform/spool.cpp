#include "platform/spool.h"

#include <algorithm>
#include <cstring>

#include "platform/file_operation_seam.h"
#include "platform/program_fault.h"
#include "platform/run_time_error.h"
#include "platform/scratch_file.h"

namespace rq {

namespace {

// Each record stands after its length, seven bits a byte, low bits first:
// one byte for any record under 128 bytes.
void AppendLength(std::string& to, size_t n) {
  char bytes[10];
  size_t k = 0;
  while (n >= 0x80) {
    bytes[k++] = static_cast<char>((n & 0x7f) | 0x80);
    n >>= 7;
  }
  bytes[k++] = static_cast<char>(n);
  to.append(bytes, k);
}

// Takes the first record off rest; false when what is there is not a whole
// record (bytes come back from the scratch file other than they went).
bool TakeRecord(std::string_view& rest, std::string_view& record) {
  size_t n = 0;
  size_t k = 0;
  for (int shift = 0;; shift += 7) {
    if (k == rest.size() || shift > 63) return false;
    const auto byte = static_cast<unsigned char>(rest[k++]);
    n |= static_cast<size_t>(byte & 0x7f) << shift;
    if (byte < 0x80) break;
  }
  if (n > rest.size() - k) return false;
  record = rest.substr(k, n);
  rest.remove_prefix(k + n);
  return true;
}

}  // namespace

Spool::Spool(size_t lists, size_t memoryBound)
    : lists_(lists), bound_(memoryBound), share_(lists ? memoryBound / lists : memoryBound) {}

Spool::~Spool() = default;

void Spool::add(size_t list, std::string_view record) {
  if (list >= lists_.size()) ProgramFault("a spool has no list " + std::to_string(list));
  if (reading_) ProgramFault("a record added to a spool that is being read");
  makeRoom(record.size() + 1);
  List& to = lists_[list];
  const size_t before = to.held.size();
  if (before == 0 && to.held.capacity() < share_) to.held.reserve(share_);
  AppendLength(to.held, record.size());
  to.held.append(record);
  held_ += to.held.size() - before;
}

// Writes out the fullest lists until the record to come fits in half the
// bound, so each chunk is large and the writes few.
void Spool::makeRoom(size_t bytes) {
  if (held_ + bytes <= bound_) return;
  while (fileUsable_ && held_ > 0 && held_ + bytes > bound_ / 2) {
    auto fullest = std::max_element(lists_.begin(), lists_.end(), [](const List& a, const List& b) {
      return a.held.size() < b.held.size();
    });
    if (!writeOut(*fullest)) return;
  }
}

bool Spool::writeOut(List& list) {
  if (!fileTried_) {
    fileTried_ = true;
    fileName_ = ScratchFileName();
    if (CheckFileOperation(FileOperation::Open, fileName_) == 0) file_ = OpenScratchFile(fileName_);
  }
  // A chunk whose write fails stays where it is, and so does every record
  // after it: memory grows then, but nothing is lost.
  if (!file_.valid() || CheckFileOperation(FileOperation::Write, fileName_) != 0 ||
      WriteScratch(file_.get(), fileEnd_, list.held.data(), list.held.size()) != 0) {
    fileUsable_ = false;
    return false;
  }
  list.chunks.push_back({fileEnd_, list.held.size()});
  fileEnd_ += list.held.size();
  held_ -= list.held.size();
  list.held.clear();
  // A list that was once much fuller than its share gives the room back.
  if (list.held.capacity() > 2 * share_) std::string().swap(list.held);
  return true;
}

Spool::Reader Spool::read(size_t list) {
  if (list >= lists_.size()) ProgramFault("a spool has no list " + std::to_string(list));
  if (lists_[list].read) ProgramFault("a spool's list read twice");
  lists_[list].read = true;
  reading_ = true;
  return Reader(*this, list);
}

bool Spool::spilled() const { return fileEnd_ > 0; }

bool Spool::Reader::next(std::string_view& record) {
  while (rest_.empty()) {
    if (!refill()) return false;
  }
  if (!TakeRecord(rest_, record))
    RunTimeError(dos_error::ReadError, "reading " + spool_->fileName_ + ": a damaged record");
  return true;
}

// Puts the next chunk of the list in rest_: from the scratch file first,
// then what is still in memory. False at the end, when the memory goes.
bool Spool::Reader::refill() {
  List& list = spool_->lists_[list_];
  if (chunk_ < list.chunks.size()) {
    const Chunk& chunk = list.chunks[chunk_++];
    if (chunk.size > bufferSize_) {
      buffer_.reset();
      buffer_ = std::make_unique_for_overwrite<char[]>(chunk.size);
      bufferSize_ = chunk.size;
    }
    if (int e = ReadScratch(spool_->file_.get(), chunk.offset, buffer_.get(), chunk.size))
      RunTimeError(dos_error::ReadError, "reading " + spool_->fileName_ + ": " + std::strerror(e));
    rest_ = std::string_view(buffer_.get(), chunk.size);
    return true;
  }
  buffer_.reset();
  bufferSize_ = 0;
  if (!memoryTaken_) {
    memoryTaken_ = true;
    rest_ = list.held;
    return true;
  }
  spool_->held_ -= list.held.size();
  std::string().swap(list.held);
  return false;
}

}  // namespace rq

#include "reports/spill_buffer.h"

#include <algorithm>
#include <cstring>

#include "platform/files/file_operation_seam.h"
#include "platform/program/program_fault.h"
#include "platform/program/run_time_error.h"
#include "platform/files/scratch_file.h"

namespace rq {

namespace {

// Each record stands after its length, seven bits a byte, low bits first:
// one byte for any record under 128 bytes.
size_t LengthBytes(size_t n) {
  size_t k = 1;
  for (; n >= 0x80; n >>= 7) ++k;
  return k;
}

char* PutLength(char* at, size_t n) {
  for (; n >= 0x80; n >>= 7) *at++ = static_cast<char>((n & 0x7f) | 0x80);
  *at++ = static_cast<char>(n);
  return at;
}

// Takes the first record off rest; false when what is there is not a whole
// record (bytes come back from the scratch file other than they went).
bool TakeRecord(std::string_view& rest, std::string_view& record) {
  if (!rest.empty() && static_cast<unsigned char>(rest[0]) < 0x80) {
    const size_t n = static_cast<unsigned char>(rest[0]);
    if (n >= rest.size()) return false;
    record = rest.substr(1, n);
    rest.remove_prefix(1 + n);
    return true;
  }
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

SpillBuffer::SpillBuffer(size_t lists, size_t memoryBound)
    : lists_(lists), bound_(memoryBound), share_(lists ? memoryBound / lists : memoryBound) {}

SpillBuffer::~SpillBuffer() = default;

char* SpillBuffer::Bytes::extend(size_t n, size_t least) {
  if (size + n > capacity) {
    const size_t grown = std::max({size + n, 2 * capacity, least});
    auto larger = std::make_unique_for_overwrite<char[]>(grown);
    if (size > 0) std::memcpy(larger.get(), data.get(), size);
    data = std::move(larger);
    capacity = grown;
  }
  char* at = data.get() + size;
  size += n;
  return at;
}

void SpillBuffer::Bytes::release() {
  data.reset();
  size = capacity = 0;
}

void SpillBuffer::refuse(size_t list) const {
  if (list >= lists_.size()) ProgramFault("a spool has no list " + std::to_string(list));
  ProgramFault("a record added to a spool that is being read");
}

void SpillBuffer::add(size_t list, std::string_view record) {
  if (list >= lists_.size() || reading_) refuse(list);
  const size_t bytes = LengthBytes(record.size()) + record.size();
  if (held_ + bytes > bound_) writeOut();
  char* at = PutLength(lists_[list].held.extend(bytes, share_), record.size());
  if (!record.empty()) std::memcpy(at, record.data(), record.size());
  held_ += bytes;
}

// Writes out every list's records at once, each list's as a chunk of its
// own, in one write: few and large writes, whatever the lists.
void SpillBuffer::writeOut() {
  if (held_ == 0 || !fileUsable_) return;
  if (!fileTried_) {
    fileTried_ = true;
    fileName_ = ScratchFileName();
    if (CheckFileOperation(FileOperation::Open, fileName_) == 0) file_ = OpenScratchFile(fileName_);
  }
  std::vector<std::string_view> pieces;
  for (const List& list : lists_)
    if (list.held.size > 0) pieces.push_back(list.held.view());
  // A chunk whose write fails stays where it is, and so does every record
  // after it: memory grows then, but nothing is lost.
  if (!file_.valid() || CheckFileOperation(FileOperation::Write, fileName_) != 0 ||
      WriteScratch(file_.get(), fileEnd_, pieces) != 0) {
    fileUsable_ = false;
    return;
  }
  for (List& list : lists_) {
    if (list.held.size == 0) continue;
    list.chunks.push_back({fileEnd_, list.held.size});
    fileEnd_ += list.held.size;
    list.held.size = 0;
    // A list once much fuller than its share gives the room back.
    if (list.held.capacity > 2 * share_) list.held.release();
  }
  held_ = 0;
}

SpillBuffer::Reader SpillBuffer::read(size_t list) {
  if (list >= lists_.size()) ProgramFault("a spool has no list " + std::to_string(list));
  if (lists_[list].read) ProgramFault("a spool's list read twice");
  lists_[list].read = true;
  reading_ = true;
  return Reader(*this, list);
}

bool SpillBuffer::spilled() const { return fileEnd_ > 0; }

bool SpillBuffer::Reader::next(std::string_view& record) {
  while (rest_.empty()) {
    if (!refill()) return false;
  }
  if (!TakeRecord(rest_, record))
    RunTimeError(dos_error::ReadError, "reading " + spool_->fileName_ + ": a damaged record");
  return true;
}

// Puts the next chunk of the list in rest_: from the scratch file first,
// then what is still in memory. False at the end, when the memory goes.
bool SpillBuffer::Reader::refill() {
  List& list = spool_->lists_[list_];
  if (chunk_ < list.chunks.size()) {
    const Chunk& chunk = list.chunks[chunk_++];
    buffer_.size = 0;
    char* into = buffer_.extend(chunk.size, 0);
    if (int e = ReadScratch(spool_->file_.get(), chunk.offset, into, chunk.size))
      RunTimeError(dos_error::ReadError, "reading " + spool_->fileName_ + ": " + std::strerror(e));
    rest_ = buffer_.view();
    return true;
  }
  buffer_.release();
  if (!memoryTaken_) {
    memoryTaken_ = true;
    rest_ = list.held.view();
    return true;
  }
  spool_->held_ -= list.held.size;
  list.held.release();
  return false;
}

}  // namespace rq

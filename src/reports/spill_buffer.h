// What a report must keep until it prints, without holding it all: records
// in a few lists, each written once and read back once.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/unique_fd.h"

namespace rq {

// Records kept in order in a few lists, each written once and read back
// once, in memory up to a bound and beyond it in an unnamed scratch file
// that goes with the buffer: what a report over forty thousand classes must
// keep until it prints costs it no more memory than one over a hundred.
// Where the scratch file cannot be made or written (a full disk), the
// records stay in memory instead; none is ever lost.
class SpillBuffer {
  // Bytes in one allocation, not cleared when made or grown.
  struct Bytes {
    std::unique_ptr<char[]> data;
    size_t size = 0;
    size_t capacity = 0;
    // Room for n more bytes at the end, counted in size; grows to at least least.
    char* extend(size_t n, size_t least);
    void release();
    std::string_view view() const { return {data.get(), size}; }
  };

 public:
  // lists: how many lists (channels); memoryBound: the bytes held in memory
  // at most, all lists together (a record longer than a list's share is
  // held whole all the same, until it can be written out).
  explicit SpillBuffer(size_t lists, size_t memoryBound = 256 * 1024);
  ~SpillBuffer();
  SpillBuffer(const SpillBuffer&) = delete;
  SpillBuffer& operator=(const SpillBuffer&) = delete;

  // Adds a record (any bytes, empty allowed) at the end of list.
  void add(size_t list, std::string_view record);

  // Reads a list back from its first record, in the order added. Adding to
  // any list after reading has begun is not allowed. Each list may be read
  // once. A chunk that cannot be read back from the scratch file is a
  // run-time error 100.
  class Reader {
   public:
    // The next record, or false at the end; the view lasts until the next call.
    bool next(std::string_view& record);

   private:
    friend class SpillBuffer;
    Reader(SpillBuffer& spool, size_t list) : spool_(&spool), list_(list) {}
    bool refill();

    SpillBuffer* spool_;
    size_t list_;
    size_t chunk_ = 0;                // the next chunk on disk to read
    bool memoryTaken_ = false;        // the list's buffer in memory is in rest_
    Bytes buffer_;                    // the chunk read last, reused
    std::string_view rest_;           // the records not yet given of what is read
  };
  Reader read(size_t list);

  // Whether anything went to the scratch file (for tests and the benchmark).
  bool spilled() const;

 private:
  struct Chunk {
    uint64_t offset;
    size_t size;
  };
  struct List {
    Bytes held;  // whole records, each after its length
    std::vector<Chunk> chunks;
    bool read = false;
  };

  void writeOut();
  [[noreturn]] void refuse(size_t list) const;

  std::vector<List> lists_;
  size_t bound_;
  size_t share_;
  size_t held_ = 0;  // bytes in the lists' buffers
  bool reading_ = false;
  bool fileTried_ = false;
  bool fileUsable_ = true;  // false after the file could not be made or written
  std::string fileName_;
  UniqueFd file_;
  uint64_t fileEnd_ = 0;
};

}  // namespace rq

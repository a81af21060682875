// Reading a known list of files ahead of their caller, on threads of their
// own, so that a report's counting overlaps the reading of its next files.
#pragma once
#include <array>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace rq {

// While one stands, ReadExistingFile takes the files of its list from it,
// in the list's order; files the caller passes over are dropped. A file the
// readers could not read as an ordinary data file, or one asked for out of
// turn, is read by the caller the usual way, so its messages and errors
// stay the caller's.
//
// It starts with two readers and adds one, up to the machine's bound, when
// the caller finds its next file not read yet (at most once a window): a
// folder in the cache needs few, a slow disk or a network drive more.
class ReadAhead {
 public:
  // The list is count files long; pathOf(k) names file k. It is asked
  // from the reader threads as well as the caller's, so it must only read
  // what it was given: the caller keeps the names in its own short form
  // and no list of every path is made.
  ReadAhead(size_t count, std::function<std::string(size_t k)> pathOf);
  ~ReadAhead();
  ReadAhead(const ReadAhead&) = delete;
  ReadAhead& operator=(const ReadAhead&) = delete;

  // The first limit bytes of path (all of a shorter file) when a reader
  // has them; false when the caller is to read it itself.
  bool take(const std::string& path, std::string& out, size_t limit);

  // The readers running now.
  size_t readers() const;

  // How far the readers may run ahead of the caller.
  static constexpr size_t kDepth = 128;
  // The most readers on this machine: its cores, from 2 to 8.
  static size_t MostReaders();

 private:
  // File k of the list goes into slot k % kDepth once file k - kDepth has
  // left it.
  struct Slot {
    std::atomic<size_t> filled{0};  // 1 + the number of the file it holds; 0: none yet
    std::string bytes;
    bool ok = false;     // an ordinary file passing the existence test, read
    bool whole = false;  // to its end
  };
  void read();
  // Called with the lock held.
  void addReader();
  void wakeReaders();

  size_t count_ = 0;
  std::function<std::string(size_t)> pathOf_;
  std::array<Slot, kDepth> slots_;
  // The files pass from readers to the caller through the slots' counts
  // alone; the lock and the two conditions are only for those who must
  // sleep until a file is read or a slot is free.
  mutable std::mutex lock_;
  std::condition_variable room_;    // readers wait here for a free slot
  std::condition_variable filled_;  // the caller waits here for its file
  std::atomic<size_t> toRead_{0};   // the next file a reader takes up
  std::atomic<size_t> next_{0};     // the caller's place in the list
  std::atomic<bool> callerWaits_{false};
  std::atomic<size_t> readersWaiting_{0};
  std::atomic<bool> stop_{false};
  size_t grewAt_ = 0;  // the file at which the last reader was added
  size_t mostReaders_ = 2;
  std::vector<std::thread> readers_;
  ReadAhead* previous_ = nullptr;
};

// The read-ahead standing, or nullptr.
ReadAhead* ActiveReadAhead();

}  // namespace rq

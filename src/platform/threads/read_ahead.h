// Work on a known list of items done ahead of its caller, on threads of
// their own: a report's readers read and count its next classes while the
// report shows and prints the one before.
#pragma once
#include <array>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <memory>
#include <thread>
#include <vector>

#include "platform/threads/worker_thread.h"

namespace rq {

// Item k is done once, by one reader, as work(k, reader) (reader counts
// from 0 and stays below MostReaders(), so the caller may keep scratch room
// for each). What the work makes it leaves in the caller's place for item k,
// number k % kDepth: the caller reads it after await(k), and item
// k + kDepth is not begun before the caller has gone past k. Each reader
// has a table of open files of its own (KeepOwnFileTable): a file the work
// opens is closed by it, never handed to another thread.
//
// The items may be known at once, or come one after another while the
// readers work (a folder walk that hands each name over as it meets it):
// extend says how many there are so far and finish that no more come.
//
// It starts with two readers and adds one, up to the machine's bound, when
// the caller finds its next item not done (at most once every kGrowEvery
// items): a folder in the cache needs few, a slow disk or a network drive
// more.
class ReadAhead {
 public:
  using Work = std::function<void(size_t item, size_t reader)>;
  // Every item known at once.
  ReadAhead(size_t items, Work work);
  // Items to come.
  explicit ReadAhead(Work work);
  ~ReadAhead();
  ReadAhead(const ReadAhead&) = delete;
  ReadAhead& operator=(const ReadAhead&) = delete;

  // Items 0 to items - 1 may be begun; items never goes down.
  void extend(size_t items);
  // No more items come.
  void finish();

  // Waits until item k, one of those extended, is done; the caller is
  // through with every item before it, including those it passed over.
  // k never goes down.
  void await(size_t k);
  // Whether item k is done, without waiting (for k below the caller's
  // place plus kDepth).
  bool ready(size_t k) const { return done(k); }

  // The readers running now.
  size_t readers() const;

  // How far the readers may run ahead of the caller.
  static constexpr size_t kDepth = 1024;
  static constexpr size_t kGrowEvery = 16;
  static constexpr size_t kTakeAtOnce = 8;
  // The most readers on this machine: one for each of its cores but the
  // one the caller works on, at least 2.
  static size_t MostReaders();

 private:
  void read(size_t reader);
  // Takes up the next items known, [from, to), waiting for more if need
  // be; false when none will come. A few in a row at once, so that a reader
  // fills places next to each other rather than every reader writing into
  // the same cache lines of the places and of the caller's work.
  bool takeItems(size_t& from, size_t& to);
  bool done(size_t k) const { return filled_[k % kDepth] == k + 1; }
  bool batchDone() const;
  // Called with the lock held.
  void addReader();
  void wakeReaders();

  // What the readers and the caller both touch for every item lies on
  // cache lines of its own, each written by one side: a line that one side
  // writes and the other reads costs both a miss at every item.
  static constexpr size_t kLine = 64;

  Work work_;
  // Read for every item, written seldom (at a hand-over, a wait, the end).
  alignas(kLine) std::atomic<size_t> known_{0};  // the items extended so far
  std::atomic<bool> finished_{false};
  // The items the caller sleeps until all are done: [waitFrom_, waitTo_).
  std::atomic<size_t> waitFrom_{0}, waitTo_{0};
  std::atomic<bool> callerWaits_{false};
  std::atomic<size_t> readersWaiting_{0}, readersIdle_{0};
  std::atomic<bool> stop_{false};
  // Taken up by the readers, a few items at a time.
  alignas(kLine) std::atomic<size_t> toDo_{0};  // the next item a reader takes up
  // Written by the caller for every item; a reader asks it again only when
  // the place it last saw would not leave it room.
  alignas(kLine) std::atomic<size_t> next_{0};  // the caller's place in the list
  // 1 + the number of the item each place last held; 0: none yet.
  alignas(kLine) std::array<std::atomic<size_t>, kDepth> filled_{};
  // Items pass from readers to the caller through the counts alone; the
  // lock and the two conditions are only for those who must sleep until an
  // item is done or a place is free.
  alignas(kLine) mutable std::mutex lock_;
  std::condition_variable room_;    // readers wait here for a free place
  std::condition_variable more_;    // and here for more items
  std::condition_variable ready_;   // the caller waits here for its items
  size_t grewAt_ = 0;  // the item at which the last reader was added
  size_t mostReaders_ = 2;
  std::vector<std::unique_ptr<SmallStackThread>> readers_;
};

// The first limit bytes of an ordinary data file that passes the existence
// test (all of a shorter one), for a reader of a read-ahead: false, with
// nothing said, for anything else or any trouble, so that the caller reads
// that file itself and its messages and errors stay the caller's. Never
// blocks on a FIFO; no case-insensitive search.
[[nodiscard]] bool ReadDataFileQuietly(const std::string& path, std::string& out, size_t limit);

}  // namespace rq

// Flushes and renames of replaced files done on a few threads of their
// own, so that a procedure that rewrites many files (the mass update) goes
// on with its dialogue while the disk catches up. Each file is still put in
// place only once it is on disk: a crash leaves every file old or new.
//
// The work is done by group: every batch waiting when the pool turns to
// them is written out, flushed to disk together (all at once, so the disk
// sees one large flush rather than one per file) and only then put in
// place, a batch at a time in its own order. The more batches wait, the
// fewer flushes each costs.
#pragma once
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/files/save_queue.h"

namespace rq {

class FlushPool : public SaveQueue {
 public:
  struct Failure {
    size_t batch;  // the number endBatch gave
    int error;
  };

  // The saves handed the pool (see SaveQueue) leave their flush and rename
  // to it instead of waiting for them.
  FlushPool();
  // Waits for what is left, as finish does.
  ~FlushPool();
  FlushPool(const FlushPool&) = delete;
  FlushPool& operator=(const FlushPool&) = delete;

  // Adds a file to the open batch.
  void add(std::unique_ptr<PendingFile> file) override;
  // Kept until the open batch's files are in place (the lock of the file it
  // writes, say).
  void keepUntilDone(std::shared_ptr<void> kept);
  // Closes the open batch and gives it to the threads; its files are put in
  // place in their order, and a file that fails ends the batch (those after
  // it are dropped). Returns the batch's number. Waits while too many
  // batches are on their way, so the files held open stay few.
  size_t endBatch();
  // The failures of the batches finished since the last ask, without
  // waiting.
  std::vector<Failure> failures();
  // Waits for every batch, then flushes each folder once. Returns the
  // failures not asked for yet.
  std::vector<Failure> finish();

  // The files written and flushed at once by the pool.
  static constexpr size_t kThreads = 16;
  // Batches on their way before endBatch waits.
  static constexpr size_t kMostPending = 128;

 private:
  struct Batch {
    size_t number = 0;
    std::vector<std::unique_ptr<PendingFile>> files;
    std::vector<std::shared_ptr<void>> kept;
  };
  // The batches taken together, each file once (one absorbed into another
  // is written by that one), with the first failure of each.
  struct Group {
    struct Entry {
      PendingFile* file;
      size_t batch;   // its index in batches
      size_t writer;  // the index in files of the one that writes it
    };
    std::vector<Batch> batches;
    std::vector<Entry> entries;
    std::vector<PendingFile*> files;
    std::vector<int> errors;  // of each of files
  };
  // One thread writes and flushes a group while another puts the group
  // before it in place.
  void flushGroups();
  void placeGroups();
  void flushGroup(Group& group);
  void placeGroup(Group& group);
  // Runs job(0) to job(count - 1) on the helping threads and this one,
  // returning when all are done.
  void runAtOnce(size_t count, const std::function<void(size_t)>& job);
  void takeShare(size_t count, const std::function<void(size_t)>& job);
  void helpWithStages();

  Batch open_;
  size_t batches_ = 0;
  std::mutex lock_;
  std::condition_variable work_;       // the flushing thread waits here for batches
  std::condition_variable placeWork_;  // the placing thread waits here for groups
  std::condition_variable done_;  // endBatch and finish wait here
  std::deque<Batch> queue_;
  std::deque<std::unique_ptr<Group>> flushed_;  // on disk, to be put in place
  size_t pending_ = 0;  // batches given and not finished
  bool stop_ = false;
  std::vector<Failure> failures_;
  std::set<std::string> folders_;  // flushed at the finish

  // One stage of a group (every write, every flush, the renames) shared
  // out among the helping threads.
  std::mutex stageLock_;
  std::condition_variable stageReady_, stageDone_;
  size_t stageNumber_ = 0;
  bool stageOpen_ = false;
  bool helpersStop_ = false;
  size_t helping_ = 0;
  size_t stageCount_ = 0;
  const std::function<void(size_t)>* stageJob_ = nullptr;
  std::atomic<size_t> stageNext_{0};

  std::thread flusher_, placer_;
  std::vector<std::thread> helpers_;
};

}  // namespace rq

// Flushes and renames of replaced files done on a few threads of their
// own, so that a procedure that rewrites many files (the mass update) goes
// on with its dialogue while the disk catches up. Each file is still put in
// place only once it is on disk: a crash leaves every file old or new.
#pragma once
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

namespace rq {

class FlushPool {
 public:
  // One step of a batch: flushes and renames one file; 0 or an errno.
  using Step = std::function<int()>;

  struct Failure {
    size_t batch;  // the number endBatch gave
    int error;
  };

  // While it stands, a whole-file write hands its flush and rename to the
  // pool (see ActiveFlushPool) instead of waiting for them.
  FlushPool();
  // Waits for what is left, as finish does.
  ~FlushPool();
  FlushPool(const FlushPool&) = delete;
  FlushPool& operator=(const FlushPool&) = delete;

  // Adds a step to the open batch; folder is flushed once at the finish.
  void add(Step step, const std::string& folder);
  // Kept until the open batch's last step is done (the lock of the file it
  // writes, say).
  void keepUntilDone(std::shared_ptr<void> kept);
  // Closes the open batch and gives it to the threads; its steps run in
  // their order, and a step that fails ends the batch. Returns the batch's
  // number. Waits while too many batches are on their way, so the files
  // held open stay few.
  size_t endBatch();
  // The failures of the batches finished since the last ask, without
  // waiting.
  std::vector<Failure> failures();
  // Waits for every batch, then flushes each folder once. Returns the
  // failures not asked for yet.
  std::vector<Failure> finish();

  // The steps run at once by the pool.
  static constexpr size_t kThreads = 16;
  // Batches on their way before endBatch waits.
  static constexpr size_t kMostPending = 128;

 private:
  struct Batch {
    size_t number = 0;
    std::vector<Step> steps;
    std::vector<std::shared_ptr<void>> kept;
  };
  void run();

  Batch open_;
  size_t batches_ = 0;
  std::mutex lock_;
  std::condition_variable work_;  // the threads wait here for a batch
  std::condition_variable done_;  // endBatch and finish wait here
  std::deque<Batch> queue_;
  size_t pending_ = 0;  // batches given and not finished
  bool stop_ = false;
  std::vector<Failure> failures_;
  std::set<std::string> folders_;
  std::vector<std::thread> threads_;
  FlushPool* previous_ = nullptr;
};

// The pool standing, or nullptr.
FlushPool* ActiveFlushPool();

}  // namespace rq

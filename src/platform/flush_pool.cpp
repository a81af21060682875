/*
 * Runs batches of file steps on worker threads. One thread gathers steps in the open batch,
 * endBatch numbers and queues it, and a worker runs it. Errors collect until failures or finish
 * takes them. The lock guards what the workers share; the open batch and the batch counter have no
 * lock, so adding steps and closing batches belong to one thread.
 */
#include "platform/flush_pool.h"

#include "platform/folder_flush.h"
#include "platform/worker_thread.h"

namespace rq {

namespace {
// Each pool remembers the one it replaced, so nested pools must be destroyed in reverse order.
FlushPool* active = nullptr;
}  // namespace

FlushPool::FlushPool() {
  previous_ = active;
  active = this;
  for (size_t t = 0; t < kThreads; ++t) threads_.emplace_back([this] { run(); });
}

FlushPool::~FlushPool() {
  finish();
  {
    std::lock_guard<std::mutex> hold(lock_);
    stop_ = true;
  }
  work_.notify_all();
  for (std::thread& t : threads_) t.join();
  active = previous_;
}

void FlushPool::add(Step step, const std::string& folder) {
  open_.steps.push_back(std::move(step));
  std::lock_guard<std::mutex> hold(lock_);
  folders_.insert(folder);
}

void FlushPool::keepUntilDone(std::shared_ptr<void> kept) { open_.kept.push_back(std::move(kept)); }

size_t FlushPool::endBatch() {
  Batch batch = std::move(open_);
  open_ = Batch{};
  batch.number = ++batches_;
  const size_t number = batch.number;
  std::unique_lock<std::mutex> hold(lock_);
  // Running batches count as well as queued ones: with 128 pending, the next waits until one is
  // finished.
  done_.wait(hold, [&] { return pending_ < kMostPending; });
  ++pending_;
  queue_.push_back(std::move(batch));
  hold.unlock();
  work_.notify_one();
  return number;
}

void FlushPool::run() {
  LeaveSignalsToMainThread();
  std::unique_lock<std::mutex> hold(lock_);
  for (;;) {
    work_.wait(hold, [&] { return stop_ || !queue_.empty(); });
    // The stop flag alone does not end a thread: queued batches are run first.
    if (queue_.empty()) return;
    Batch batch = std::move(queue_.front());
    queue_.pop_front();
    hold.unlock();
    int error = 0;
    for (Step& step : batch.steps) {
      // Each step owns its temporary file: one not run removes it.
      if (error == 0) error = step();
      step = nullptr;
    }
    // Released before the pending count falls, so finish cannot return while a worker still holds
    // them.
    batch.kept.clear();
    hold.lock();
    if (error != 0) failures_.push_back({batch.number, error});
    --pending_;
    done_.notify_all();
  }
}

std::vector<FlushPool::Failure> FlushPool::failures() {
  std::lock_guard<std::mutex> hold(lock_);
  std::vector<Failure> out;
  out.swap(failures_);
  return out;
}

std::vector<FlushPool::Failure> FlushPool::finish() {
  // Steps added and never given in a batch are given now.
  if (!open_.steps.empty() || !open_.kept.empty()) endBatch();
  std::set<std::string> folders;
  {
    std::unique_lock<std::mutex> hold(lock_);
    done_.wait(hold, [&] { return pending_ == 0; });
    folders.swap(folders_);
  }
  // The renames are done; the folders' entries go to disk once for all.
  for (const std::string& folder : folders) FlushFolderEntries(folder);
  return failures();
}

FlushPool* ActiveFlushPool() { return active; }

}  // namespace rq

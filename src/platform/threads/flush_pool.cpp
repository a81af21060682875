#include "platform/threads/flush_pool.h"

#include <map>

#include "platform/files/file_operation_seam.h"
#include "platform/files/folder_flush.h"
#include "platform/threads/worker_thread.h"

namespace rq {

namespace {

int FlushFolder(const std::string& folder) {
  if (int e = CheckFileOperation(FileOperation::Flush, folder)) return e;
  return FlushFolderEntries(folder);
}

}  // namespace

FlushPool::FlushPool() {
  flusher_ = std::thread([this] { flushGroups(); });
  placer_ = std::thread([this] { placeGroups(); });
  // The flushing thread takes its share of each stage too.
  for (size_t t = 1; t < kThreads; ++t) helpers_.emplace_back([this] { helpWithStages(); });
}

FlushPool::~FlushPool() {
  finish();
  {
    std::lock_guard<std::mutex> hold(lock_);
    stop_ = true;
  }
  work_.notify_all();
  placeWork_.notify_all();
  flusher_.join();
  placer_.join();
  {
    std::lock_guard<std::mutex> hold(stageLock_);
    helpersStop_ = true;
  }
  stageReady_.notify_all();
  for (std::thread& t : helpers_) t.join();
}

void FlushPool::add(std::unique_ptr<PendingFile> file) { open_.files.push_back(std::move(file)); }

void FlushPool::keepUntilDone(std::shared_ptr<void> kept) { open_.kept.push_back(std::move(kept)); }

size_t FlushPool::endBatch() {
  Batch batch = std::move(open_);
  open_ = Batch{};
  batch.number = ++batches_;
  const size_t number = batch.number;
  std::unique_lock<std::mutex> hold(lock_);
  done_.wait(hold, [&] { return pending_ < kMostPending; });
  ++pending_;
  queue_.push_back(std::move(batch));
  hold.unlock();
  work_.notify_one();
  return number;
}

void FlushPool::flushGroups() {
  LeaveSignalsToMainThread();
  std::unique_lock<std::mutex> hold(lock_);
  for (;;) {
    // A new group only once the placing thread has taken the last one:
    // meanwhile more batches come, and the group is larger.
    work_.wait(hold, [&] { return stop_ || (!queue_.empty() && flushed_.empty()); });
    if (queue_.empty()) return;
    // Every batch that came while the last group was on its way.
    auto group = std::make_unique<Group>();
    while (!queue_.empty()) {
      group->batches.push_back(std::move(queue_.front()));
      queue_.pop_front();
    }
    hold.unlock();
    flushGroup(*group);
    hold.lock();
    flushed_.push_back(std::move(group));
    placeWork_.notify_one();
  }
}

void FlushPool::placeGroups() {
  LeaveSignalsToMainThread();
  std::unique_lock<std::mutex> hold(lock_);
  for (;;) {
    placeWork_.wait(hold, [&] { return stop_ || !flushed_.empty(); });
    if (flushed_.empty()) return;
    std::unique_ptr<Group> group = std::move(flushed_.front());
    flushed_.pop_front();
    hold.unlock();
    work_.notify_one();
    placeGroup(*group);
    const size_t finished = group->batches.size();
    // The files not put in place are dropped and the locks let go before
    // anyone is told the batches are done.
    group.reset();
    hold.lock();
    pending_ -= finished;
    done_.notify_all();
  }
}

void FlushPool::flushGroup(Group& group) {
  // Each file once, in the group's order; a file another has absorbed is
  // written and flushed as part of that one (its writer).
  std::vector<size_t> takers;  // files that may absorb later ones
  for (size_t b = 0; b < group.batches.size(); ++b)
    for (const std::unique_ptr<PendingFile>& f : group.batches[b].files) {
      size_t writer = group.files.size();
      for (size_t t : takers)
        if (group.files[t]->absorb(*f)) {
          writer = t;
          break;
        }
      if (writer == group.files.size()) {
        if (f->absorbs()) takers.push_back(group.files.size());
        group.files.push_back(f.get());
      }
      group.entries.push_back({f.get(), b, writer});
    }

  // Everything written and started towards the disk, then every flush
  // waited for: the disk meets the whole group at once.
  const std::vector<PendingFile*>& files = group.files;
  std::vector<int>& errors = group.errors;
  errors.assign(files.size(), 0);
  runAtOnce(files.size(), [&](size_t i) { errors[i] = files[i]->write(); });
  // A file whose write failed is not flushed.
  runAtOnce(files.size(), [&](size_t i) {
    if (errors[i] == 0) errors[i] = files[i]->flush();
  });
}

void FlushPool::placeGroup(Group& group) {
  const std::vector<PendingFile*>& files = group.files;
  std::vector<int>& errors = group.errors;
  // The names that must be on disk before any data file is replaced (the
  // backup copies, a new journal), each folder flushed once. They go in
  // even for a batch that fails later: a copy of a file's present bytes
  // harms nothing.
  std::map<std::string, std::vector<size_t>> firstFolders;
  for (size_t w = 0; w < files.size(); ++w) {
    if (!files[w]->nameFirst() || errors[w] != 0) continue;
    errors[w] = files[w]->place();
    if (errors[w] == 0) firstFolders[files[w]->folder()].push_back(w);
  }
  for (const auto& [folder, placed] : firstFolders)
    if (int e = FlushFolder(folder))
      for (size_t w : placed) errors[w] = e;

  std::vector<int> batchError(group.batches.size(), 0);
  for (const Group::Entry& e : group.entries)
    if (errors[e.writer] != 0 && batchError[e.batch] == 0) batchError[e.batch] = errors[e.writer];

  // The data files, batch by batch in their order; one that fails ends
  // its batch, and the files after it keep their old bytes. One thread
  // does them all: renames in one folder wait on each other anyway.
  std::set<std::string> placedIn;
  for (const Group::Entry& e : group.entries) {
    if (batchError[e.batch] != 0 || e.file != files[e.writer] || e.file->nameFirst()) continue;
    if (int err = e.file->place())
      batchError[e.batch] = err;
    else
      placedIn.insert(e.file->folder());
  }
  std::lock_guard<std::mutex> hold(lock_);
  for (size_t b = 0; b < group.batches.size(); ++b)
    if (batchError[b] != 0) failures_.push_back({group.batches[b].number, batchError[b]});
  folders_.insert(placedIn.begin(), placedIn.end());
}

void FlushPool::runAtOnce(size_t count, const std::function<void(size_t)>& job) {
  {
    std::lock_guard<std::mutex> hold(stageLock_);
    stageCount_ = count;
    stageJob_ = &job;
    stageNext_ = 0;
    ++stageNumber_;
    stageOpen_ = true;
  }
  if (count > 1) stageReady_.notify_all();
  takeShare(count, job);
  std::unique_lock<std::mutex> hold(stageLock_);
  stageOpen_ = false;
  stageDone_.wait(hold, [&] { return helping_ == 0; });
}

void FlushPool::takeShare(size_t count, const std::function<void(size_t)>& job) {
  for (size_t i; (i = stageNext_++) < count;) job(i);
}

void FlushPool::helpWithStages() {
  LeaveSignalsToMainThread();
  size_t seen = 0;
  std::unique_lock<std::mutex> hold(stageLock_);
  for (;;) {
    stageReady_.wait(hold, [&] { return helpersStop_ || (stageOpen_ && stageNumber_ != seen); });
    if (helpersStop_) return;
    seen = stageNumber_;
    const size_t count = stageCount_;
    const std::function<void(size_t)>& job = *stageJob_;
    ++helping_;
    hold.unlock();
    takeShare(count, job);
    hold.lock();
    if (--helping_ == 0) stageDone_.notify_all();
  }
}

std::vector<FlushPool::Failure> FlushPool::failures() {
  std::lock_guard<std::mutex> hold(lock_);
  std::vector<Failure> out;
  out.swap(failures_);
  return out;
}

std::vector<FlushPool::Failure> FlushPool::finish() {
  // Files added and never given in a batch are given now.
  if (!open_.files.empty() || !open_.kept.empty()) endBatch();
  std::set<std::string> folders;
  {
    std::unique_lock<std::mutex> hold(lock_);
    done_.wait(hold, [&] { return pending_ == 0; });
    folders.swap(folders_);
  }
  // The renames are done; the folders' entries go to disk once for all. A
  // failure here cannot undo a rename.
  for (const std::string& folder : folders) (void)FlushFolder(folder);
  return failures();
}

}  // namespace rq

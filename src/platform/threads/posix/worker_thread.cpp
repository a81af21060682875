#include "platform/threads/worker_thread.h"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <system_error>

namespace rq {

void LeaveSignalsToMainThread() {
  sigset_t all;
  sigfillset(&all);
  pthread_sigmask(SIG_BLOCK, &all, nullptr);
}

void KeepOwnFileTable() {
#if defined(__linux__) && defined(CLOSE_RANGE_UNSHARE)
  // A copy of the table without the files past the standard three, so the
  // copy keeps none of the program's other files open after it closes them.
  (void)::close_range(3, ~0u, CLOSE_RANGE_UNSHARE);
#endif
}

struct SmallStackThread::Handle {
  pthread_t thread{};
  bool joinable = false;
  std::function<void()> run;
};

SmallStackThread::SmallStackThread(std::function<void()> run) : handle_(std::make_unique<Handle>()) {
  handle_->run = std::move(run);
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setstacksize(&attr, kStackBytes);
  const int e = pthread_create(
      &handle_->thread, &attr,
      [](void* h) -> void* {
        static_cast<Handle*>(h)->run();
        return nullptr;
      },
      handle_.get());
  pthread_attr_destroy(&attr);
  // As std::thread does when the system will not start one.
  if (e != 0) throw std::system_error(e, std::generic_category(), "starting a thread");
  handle_->joinable = true;
}

SmallStackThread::~SmallStackThread() { join(); }

void SmallStackThread::join() {
  if (!handle_ || !handle_->joinable) return;
  pthread_join(handle_->thread, nullptr);
  handle_->joinable = false;
}

}  // namespace rq

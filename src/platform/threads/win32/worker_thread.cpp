#include "platform/threads/worker_thread.h"

#include <process.h>
#include <windows.h>

#include <system_error>

namespace rq {

// Console control events come on a thread of their own, never on ours.
void LeaveSignalsToMainThread() {}

void KeepOwnFileTable() {}

struct SmallStackThread::Handle {
  HANDLE thread = nullptr;
  std::function<void()> run;
};

SmallStackThread::SmallStackThread(std::function<void()> run) : handle_(std::make_unique<Handle>()) {
  handle_->run = std::move(run);
  // The size is what the thread may grow to; Windows commits its pages as
  // they are used.
  const uintptr_t t = _beginthreadex(
      nullptr, static_cast<unsigned>(kStackBytes),
      [](void* h) -> unsigned {
        static_cast<Handle*>(h)->run();
        return 0;
      },
      handle_.get(), STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
  if (t == 0) throw std::system_error(errno, std::generic_category(), "starting a thread");
  handle_->thread = reinterpret_cast<HANDLE>(t);
}

SmallStackThread::~SmallStackThread() { join(); }

void SmallStackThread::join() {
  if (!handle_ || !handle_->thread) return;
  WaitForSingleObject(handle_->thread, INFINITE);
  CloseHandle(handle_->thread);
  handle_->thread = nullptr;
}

}  // namespace rq

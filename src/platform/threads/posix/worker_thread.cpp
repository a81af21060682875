#include "platform/threads/worker_thread.h"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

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

}  // namespace rq

/*
 * Blocks every signal that can be blocked in the calling thread.
 */
#include "platform/worker_thread.h"

#include <pthread.h>
#include <signal.h>

namespace rq {

void LeaveSignalsToMainThread() {
  sigset_t all;
  sigfillset(&all);
  pthread_sigmask(SIG_BLOCK, &all, nullptr);
}

}  // namespace rq

#include "platform/threads/worker_thread.h"

namespace rq {

// Console control events come on a thread of their own, never on ours.
void LeaveSignalsToMainThread() {}

void KeepOwnFileTable() {}

}  // namespace rq

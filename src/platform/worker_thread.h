// What a thread of the program's own (a reader, a flusher) does first:
// leaves every signal to the main thread, which restores the terminal.
// Windows delivers no signals to threads; there it does nothing.
#pragma once

namespace rq {

void LeaveSignalsToMainThread();

}  // namespace rq

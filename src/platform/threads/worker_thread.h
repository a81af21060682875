// What a thread of the program's own (a reader, a flusher) does first:
// leaves every signal to the main thread, which restores the terminal.
// Windows delivers no signals to threads; there it does nothing.
#pragma once

namespace rq {

void LeaveSignalsToMainThread();

// What a reader that opens and closes many files does next: keeps a table
// of open files of its own, holding only the standard three, since every
// thread's opening and closing waits on one lock of a shared table. A file
// it opens is then its own: its number means nothing to other threads. A
// system that cannot leaves the table shared; Windows has no such lock
// here and does nothing.
void KeepOwnFileTable();

}  // namespace rq

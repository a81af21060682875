// What a thread of the program's own (a reader, a flusher) does first:
// leaves every signal to the main thread, which restores the terminal.
// Windows delivers no signals to threads; there it does nothing.
#pragma once
#include <functional>
#include <memory>

namespace rq {

void LeaveSignalsToMainThread();

// What a reader that opens and closes many files does next: keeps a table
// of open files of its own, holding only the standard three, since every
// thread's opening and closing waits on one lock of a shared table. A file
// it opens is then its own: its number means nothing to other threads. A
// system that cannot leaves the table shared; Windows has no such lock
// here and does nothing.
void KeepOwnFileTable();

// A thread with a stack of its own size, for the many short-lived readers
// of a report: a full-sized stack is given back to the system when its
// thread is joined (the library keeps only a few tens of megabytes of them
// for the next threads), and each such return stops every core the program
// runs on, so joining fourteen readers cost a report about a third of a
// millisecond. Small stacks stay kept and are taken again by the next
// report's readers. Joined by its destructor.
class SmallStackThread {
 public:
  static constexpr size_t kStackBytes = 512 * 1024;
  explicit SmallStackThread(std::function<void()> run);
  ~SmallStackThread();
  SmallStackThread(const SmallStackThread&) = delete;
  SmallStackThread& operator=(const SmallStackThread&) = delete;
  void join();

 private:
  struct Handle;
  std::unique_ptr<Handle> handle_;
};

}  // namespace rq

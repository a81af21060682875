// The kept files' hand-off, the same on every system; the writes
// themselves are each system's (kept_file_calls.h).
#include "platform/files/kept_files.h"

#include "platform/files/kept_file_calls.h"

namespace rq {

// With a queue (the mass update's pool) the copy and the lines go into its
// batch, ahead of the file they record, and are flushed on its threads:
// the dialogue never waits for them, and a crash still finds them on disk
// before the file they record is replaced.
int WriteNewFile(const std::string& path, std::string_view bytes, SaveQueue* queue) {
  if (queue) {
    queue->add(PendingNewFileOf(path, bytes));
    return 0;
  }
  return WriteNewFileNow(path, bytes);
}

int AppendLines(const std::string& path, std::string_view header, std::string_view lines,
                std::string_view tornMark, SaveQueue* queue) {
  if (queue) {
    queue->add(PendingLinesOf(path, header, lines, tornMark));
    return 0;
  }
  return AppendLinesNow(path, header, lines, tornMark);
}

}  // namespace rq

// A note of a change under way that takes more than one step (a rename of
// a class file and its calendar): written whole and flushed before the
// first step, held locked by its writer until the last step is done and
// then removed. A note that is left and not held tells of a change a crash
// interrupted.
#pragma once
#include <string>

#include "platform/files/unique_fd.h"

namespace rq {

class IntentFile {
 public:
  IntentFile() = default;
  IntentFile(const IntentFile&) = delete;
  IntentFile& operator=(const IntentFile&) = delete;
  ~IntentFile() { held_.reset(); }
  // Makes the note at path (never over another), holds it and writes the
  // bytes to disk: 0 or the errno value.
  [[nodiscard]] int write(const std::string& path, const std::string& bytes);
  // The change is done: the note goes.
  void remove();
  // The same for a note that does no harm if a crash keeps it (the next
  // run finds its change made and drops it): the removal is not waited
  // for on disk.
  void dismiss();

 private:
  std::string path_;
  UniqueFd held_;
};

// The bytes of a note nobody holds, taken for this caller until it
// removes it with RemoveIntentFile; false when it is held or unreadable.
[[nodiscard]] bool TakeLeftIntentFile(const std::string& path, std::string& bytes, UniqueFd& taken);
void RemoveIntentFile(const std::string& path);

}  // namespace rq

#include "import/first_lines.h"

#include <functional>

namespace rq {

FirstLines::FirstLines(size_t lines) {
  // At most half full: a probe seldom meets more than one other key.
  size_t size = 16;
  while (size < 2 * lines) size *= 2;
  entries_.resize(size);
  mask_ = size - 1;
}

int FirstLines::note(std::string_view key, int line) {
  const uint64_t hash = std::hash<std::string_view>{}(key);
  for (size_t i = hash & mask_;; i = (i + 1) & mask_) {
    Entry& e = entries_[i];
    if (e.line == 0) {
      e = {hash, keys_.size(), key.size(), line};
      keys_ += key;
      return line;
    }
    if (e.hash == hash && std::string_view(keys_).substr(e.at, e.size) == key) return e.line;
  }
}

}  // namespace rq

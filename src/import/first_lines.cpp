#include "import/first_lines.h"

#include <functional>

namespace rq {

FirstLines::FirstLines(size_t lines) {
  // At most three quarters full: a probe seldom meets more than a few
  // other keys, and a class of 300,000 lines keeps half a million entries.
  size_t size = 16;
  while (size * 3 < 4 * lines) size *= 2;
  entries_.resize(size);
  mask_ = size - 1;
  // Room for keys of a student's names and a date, held once: grown by
  // doubling, the keys would be copied, the old and the new held at once.
  // What is not written to costs no memory.
  keys_.reserve(lines * 56);
}

int FirstLines::note(std::string_view key, int line) {
  const uint64_t hash = std::hash<std::string_view>{}(key);
  for (size_t i = hash & mask_;; i = (i + 1) & mask_) {
    Entry& e = entries_[i];
    if (e.line == 0) {
      // A key is a student's names and a date: far shorter than 64 kB.
      e = {hash, static_cast<uint32_t>(keys_.size()), line};
      keys_ += static_cast<char>(key.size() & 0xFF);
      keys_ += static_cast<char>(key.size() >> 8);
      keys_ += key;
      return line;
    }
    if (e.hash != hash) continue;
    const size_t size = static_cast<uint8_t>(keys_[e.at]) | size_t{static_cast<uint8_t>(keys_[e.at + 1])} << 8;
    if (std::string_view(keys_).substr(e.at + 2, size) == key) return e.line;
  }
}

}  // namespace rq

// The line that first gave each key among one class's lines (a student, or
// a student and a day): a table of open addressing sized once for the
// class, its keys in one text, so each line costs a probe or a few and no
// allocation of its own, however many lines the class has.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rq {

class FirstLines {
 public:
  explicit FirstLines(size_t lines);
  // The number of the line that first gave key; line itself, now noted
  // under it, when none did. Lines are numbered from 1.
  int note(std::string_view key, int line);

 private:
  // Sixteen bytes: a class of 300,000 lines keeps a million of them.
  struct Entry {
    uint64_t hash = 0;
    uint32_t at = 0;  // the key in keys_, after its length in two bytes
    int line = 0;     // 0: a free entry
  };
  std::vector<Entry> entries_;
  size_t mask_ = 0;
  std::string keys_;
};

}  // namespace rq

// Many short names held in one buffer: a folder's forty thousand class
// names cost a few hundred kilobytes, where a vector of strings would
// cost 32 bytes a name before its first letter and a block more for any
// name too long to sit inside its string.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rq {

class PackedNames {
 public:
  void add(std::string_view name);
  size_t size() const { return ends_.size(); }
  bool empty() const { return ends_.empty(); }
  // Valid until the next add.
  std::string_view operator[](size_t i) const;

  class Iterator {
   public:
    Iterator(const PackedNames& list, size_t i) : list_(&list), i_(i) {}
    std::string_view operator*() const { return (*list_)[i_]; }
    Iterator& operator++() {
      ++i_;
      return *this;
    }
    bool operator!=(const Iterator& other) const { return i_ != other.i_; }

   private:
    const PackedNames* list_;
    size_t i_;
  };
  Iterator begin() const { return {*this, 0}; }
  Iterator end() const { return {*this, size()}; }

 private:
  std::string text_;            // the names one after another
  // Where each name ends in text_: 32 bits, since no folder's names come
  // near four gigabytes.
  std::vector<uint32_t> ends_;
};

}  // namespace rq

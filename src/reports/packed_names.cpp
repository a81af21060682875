/*
 * Appends names to one text and cuts each back out by its recorded end.
 */
#include "reports/packed_names.h"

namespace rq {

void PackedNames::add(std::string_view name) {
  text_.append(name);
  ends_.push_back(static_cast<uint32_t>(text_.size()));
}

std::string_view PackedNames::operator[](size_t i) const {
  // Ends 3 and 7 give name 1 offset 3, length 4.
  const size_t begin = i == 0 ? 0 : ends_[i - 1];
  return std::string_view(text_).substr(begin, ends_[i] - begin);
}

}  // namespace rq

// The order a report takes its classes in, NameBefore's order within each
// group, found from keys made once for each name: a name of up to 16 bytes
// becomes two numbers whose order is that of its bytes put in upper case
// (the room after a shorter name is zeros, below any byte a name holds), so
// the classes can be put in order a byte at a time rather than by comparing
// names, which costs a report about a millisecond for 10,000 classes.
#pragma once
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace rq {

struct NameKey {
  uint64_t high = 0, low = 0;  // the first 16 bytes, in upper case
  uint8_t group = 0;
  bool shortName = true;  // 16 bytes or fewer: the key is the whole name
};

NameKey MakeNameKey(std::string_view name, uint8_t group);

// The places of keys[0], keys[1], ... in order: by group, then as
// NameBefore puts the names. Names whose keys are alike (alike but for
// case, or in their first 16 bytes) are put in order by the names
// themselves, which nameAt gives for a place.
std::vector<uint32_t> OrderByKeys(const std::vector<NameKey>& keys,
                                  const std::function<std::string_view(uint32_t)>& nameAt);

}  // namespace rq

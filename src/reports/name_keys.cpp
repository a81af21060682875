#include "reports/name_keys.h"

#include <algorithm>
#include <array>
#include <numeric>

namespace rq {

namespace {

unsigned char Upper(unsigned char c) { return c >= 'a' && c <= 'z' ? c - 32 : c; }

// Byte b of a key, 0 the most significant: the group, then the name's 16.
constexpr size_t kKeyBytes = 17;
unsigned KeyByte(const NameKey& k, size_t b) {
  if (b == 0) return k.group;
  const size_t i = b - 1;
  return static_cast<unsigned>(((i < 8 ? k.high : k.low) >> (56 - 8 * (i % 8))) & 0xff);
}

bool SameKey(const NameKey& x, const NameKey& y) {
  return x.group == y.group && x.high == y.high && x.low == y.low;
}

// NameBefore, for names whose keys are alike.
bool NameBeforeBytes(std::string_view p, std::string_view q) {
  const size_t n = std::min(p.size(), q.size());
  for (size_t i = 0; i < n; ++i) {
    const unsigned char u = Upper(static_cast<unsigned char>(p[i]));
    const unsigned char v = Upper(static_cast<unsigned char>(q[i]));
    if (u != v) return u < v;
  }
  if (p.size() != q.size()) return p.size() < q.size();
  return p < q;
}

}  // namespace

NameKey MakeNameKey(std::string_view name, uint8_t group) {
  NameKey key;
  key.group = group;
  key.shortName = name.size() <= 16;
  for (size_t i = 0; i < 16 && i < name.size(); ++i) {
    const uint64_t byte = Upper(static_cast<unsigned char>(name[i]));
    (i < 8 ? key.high : key.low) |= byte << (56 - 8 * (i % 8));
  }
  return key;
}

std::vector<uint32_t> OrderByKeys(const std::vector<NameKey>& keys,
                                  const std::function<std::string_view(uint32_t)>& nameAt) {
  const size_t n = keys.size();
  std::vector<uint32_t> order(n), spare(n);
  std::iota(order.begin(), order.end(), 0u);
  // How many keys hold each value of each byte, counted once for all.
  std::vector<std::array<uint32_t, 256>> counts(kKeyBytes);
  for (auto& c : counts) c.fill(0);
  for (const NameKey& k : keys)
    for (size_t b = 0; b < kKeyBytes; ++b) ++counts[b][KeyByte(k, b)];
  // The least significant byte first, each pass keeping the order of the
  // one before for keys alike in its byte; a byte every key shares (the
  // dots, the zeros after short names, a single group) is passed over.
  for (size_t b = kKeyBytes; b-- > 0;) {
    const std::array<uint32_t, 256>& c = counts[b];
    if (std::find(c.begin(), c.end(), static_cast<uint32_t>(n)) != c.end()) continue;
    std::array<uint32_t, 256> at{};
    for (size_t v = 0, sum = 0; v < 256; ++v) {
      at[v] = static_cast<uint32_t>(sum);
      sum += c[v];
    }
    for (const uint32_t k : order) spare[at[KeyByte(keys[k], b)]++] = k;
    order.swap(spare);
  }
  // Runs of keys alike: names alike but for case, or in their first 16
  // bytes. Rare, and short.
  for (size_t i = 0; i < n;) {
    size_t j = i + 1;
    while (j < n && SameKey(keys[order[i]], keys[order[j]])) ++j;
    if (j - i > 1)
      std::sort(order.begin() + static_cast<long>(i), order.begin() + static_cast<long>(j),
                [&](uint32_t a, uint32_t b) { return NameBeforeBytes(nameAt(a), nameAt(b)); });
    i = j;
  }
  return order;
}

}  // namespace rq

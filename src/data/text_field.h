// A text of capacity N as the record layouts store it: one length byte and
// N character bytes; only as many characters as the length says count.
#pragma once
#include <array>
#include <cstdint>
#include <cstring>
#include <string>

namespace rq {

template <size_t N>
struct TextField {
  uint8_t length = 0;
  std::array<char, N> chars{};

  static constexpr size_t kCapacity = N;
  static constexpr size_t kSize = N + 1;

  // The significant characters; a length byte above the capacity counts as
  // the capacity, so a damaged record never reads past its field.
  std::string str() const {
    size_t n = length > N ? N : length;
    return std::string(chars.data(), n);
  }
  // Sets the text (cut to the capacity); bytes past it keep what they held.
  void set(const std::string& s) {
    size_t n = s.size() > N ? N : s.size();
    for (size_t i = 0; i < n; ++i) chars[i] = s[i];
    length = static_cast<uint8_t>(n);
  }
  // Character i, counted from 1, whatever the length byte says.
  char at(size_t i) const { return chars[i - 1]; }
  void setAt(size_t i, char c) { chars[i - 1] = c; }

  void encode(std::string& out) const {
    out.push_back(static_cast<char>(length));
    out.append(chars.data(), N);
  }
  // Pre: p points at kSize bytes.
  void decode(const char* p) {
    length = static_cast<uint8_t>(p[0]);
    std::memcpy(chars.data(), p + 1, N);
  }
  bool operator==(const TextField&) const = default;
};

}  // namespace rq

/*
 * Copies text while escaping what a terminal could obey. PrintableText walks the bytes, handles
 * ASCII directly and asks Utf8Sequence about the rest, so each step moves on by one byte or one
 * whole sequence.
 */
#include "platform/program/printable_text.h"

#include <cstdint>

namespace rq {

namespace {

void Escape(std::string& out, unsigned char c) {
  static const char kHex[] = "0123456789ABCDEF";
  out += "\\x";
  out += kHex[c >> 4];
  out += kHex[c & 15];
}

// The length of the valid UTF-8 sequence at text[i] and its code point;
// 0 when the bytes there are not one (overlong forms and surrogates are
// not).
size_t Utf8Sequence(std::string_view text, size_t i, uint32_t& cp) {
  const auto b = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = b(i);
  size_t n = 0;
  uint32_t min = 0;
  // C0 and C1 are left out because they could only begin overlong forms.
  if (lead >= 0xC2 && lead <= 0xDF) {
    n = 2, cp = lead & 0x1F, min = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    n = 3, cp = lead & 0x0F, min = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    n = 4, cp = lead & 0x07, min = 0x10000;
  } else {
    return 0;
  }
  if (i + n > text.size()) return 0;
  for (size_t k = 1; k < n; ++k) {
    if ((b(i + k) & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (b(i + k) & 0x3F);
  }
  // The bytes E0 80 80 decode to 0, below the minimum 0x800, and ED A0 80 to the surrogate D800;
  // both are refused.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return n;
}

}  // namespace

std::string PrintableText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      if (c < 0x20 || c == 0x7F)
        Escape(out, c);
      else
        out += static_cast<char>(c);
      ++i;
      continue;
    }
    uint32_t cp = 0;
    const size_t n = Utf8Sequence(text, i, cp);
    if (n == 0) {
      // Only the first byte is escaped, so a good character after it survives: C3 41 becomes
      // \xC3A.
      Escape(out, c);
      ++i;
    } else if (cp <= 0x9F) {
      // A C1 control is valid UTF-8 but still escaped, byte by byte: U+009B becomes \xC2\x9B.
      for (size_t k = 0; k < n; ++k) Escape(out, static_cast<unsigned char>(text[i + k]));
      i += n;
    } else {
      out.append(text.substr(i, n));
      i += n;
    }
  }
  return out;
}

}  // namespace rq

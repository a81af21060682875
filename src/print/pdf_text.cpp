#include "print/pdf_text.h"

#include <cstdint>

#include "platform/console/cp437.h"

namespace rq {

namespace {

// WinAnsiEncoding holds Latin-1 from 0xA0 up, and ƒ among the few others
// in 0x80-0x9F that code page 437 shares.
char WinAnsiOf(uint8_t ch) {
  if (ch >= 32 && ch <= 126) return static_cast<char>(ch);
  if (ch < 0x80) return ' ';
  const char32_t u = kCp437ToUnicode[ch];
  if (u >= 0xA1 && u <= 0xFF) return static_cast<char>(u);
  if (u == U'ƒ') return static_cast<char>(0x83);
  return ' ';
}

}  // namespace

std::string PdfLineText(const std::string& cp437Line) {
  std::string out = cp437Line;
  for (char& c : out) c = WinAnsiOf(static_cast<uint8_t>(c));
  return out;
}

}  // namespace rq

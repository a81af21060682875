/*
 * Turns a UTF-8 name into screen text one UTF-16 unit at a time: printable ASCII passes unchanged,
 * control characters and 0x7F become '?'.
 */
#include "print/win32/shown_name.h"

#include "platform/console/cp437.h"
#include "platform/files/win32/wide_names.h"

namespace rq {

std::string ShownName(const std::string& utf8) {
  std::string out;
  for (wchar_t c : WideName(utf8)) {
    if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
      continue;
    }
    const int b = c >= 0x80 ? Cp437FromUnicode(static_cast<char32_t>(c)) : -1;
    out += b > 0 ? static_cast<char>(b) : '?';
  }
  return out;
}

}  // namespace rq

/*
 * Takes input bytes to UTF-8, and UTF-8 on to code page 437 bytes. Validity alone decides the
 * input encoding: text that decodes from end to end is UTF-8, and anything else is read as
 * Windows-1252, which has a letter for every byte and so cannot fail. UTF-16 and UTF-32 would
 * therefore pass as Windows-1252 unless a caller asks UnreadEncoding first. DecodeAt does the
 * checking for both IsUtf8 and Cp437OfUtf8, and no function keeps state between calls.
 */
#include "csv/text_encoding.h"

#include <cstdint>

#include "platform/console/cp437.h"

namespace rq {

namespace {

// One character of valid UTF-8 at text[at]: its code and length, or a
// length of 0 for bytes that are not UTF-8 (overlong forms, surrogates and
// codes past U+10FFFF included).
struct Decoded {
  char32_t code = 0;
  size_t length = 0;
};

// The lead byte gives the length and the top bits, and each later byte adds six more: C3 A9 starts
// as 3 and becomes 3 * 64 + 0x29 = 0xE9. The caller must pass at below text.size().
Decoded DecodeAt(std::string_view text, size_t at) {
  const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
  const uint8_t b = byte(at);
  if (b < 0x80) return {b, 1};
  size_t n;
  char32_t c, least;
  if ((b & 0xE0) == 0xC0) {
    n = 2, c = b & 0x1F, least = 0x80;
  } else if ((b & 0xF0) == 0xE0) {
    n = 3, c = b & 0x0F, least = 0x800;
  } else if ((b & 0xF8) == 0xF0) {
    n = 4, c = b & 0x07, least = 0x10000;
  } else {
    return {};
  }
  // A character cut off by the end of the text is refused here, before the loop reads past the
  // end.
  if (at + n > text.size()) return {};
  for (size_t i = 1; i < n; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return {};
    c = (c << 6) | (byte(at + i) & 0x3F);
  }
  // least is the smallest code that needs n bytes, so C0 80, which decodes to 0, is refused as
  // overlong.
  if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return {};
  return {c, n};
}

// Writes at most three bytes, enough for codes up to 0xFFFF; the highest that Utf8OfWindows1252
// passes is 0x2122. 0x20AC becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Windows-1252 at 0x80 to 0x9F; the five bytes it leaves free stand for
// the C1 controls of the same number, and every other byte is Latin-1.
constexpr char16_t kWindows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

bool IsUtf8(std::string_view bytes) {
  for (size_t at = 0; at < bytes.size();) {
    if (static_cast<uint8_t>(bytes[at]) < 0x80) {
      ++at;
      continue;
    }
    const Decoded d = DecodeAt(bytes, at);
    if (d.length == 0) return false;
    at += d.length;
  }
  return true;
}

const char* TextEncodingName(TextEncoding encoding) {
  switch (encoding) {
    case TextEncoding::Utf8: return "UTF-8";
    case TextEncoding::Utf8WithMark: return "UTF-8 with a byte-order mark";
    case TextEncoding::Windows1252: return "Windows-1252 (not valid UTF-8)";
  }
  return "";
}

std::string Utf8OfInput(std::string_view bytes, TextEncoding& read) {
  // Tested before plain UTF-8, because the mark is itself valid UTF-8 and would otherwise stay in
  // the text. If the rest is not UTF-8, the whole is read as Windows-1252, mark bytes included.
  if (bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark &&
      IsUtf8(bytes.substr(kByteOrderMark.size()))) {
    read = TextEncoding::Utf8WithMark;
    return std::string(bytes.substr(kByteOrderMark.size()));
  }
  if (IsUtf8(bytes)) {
    read = TextEncoding::Utf8;
    return std::string(bytes);
  }
  read = TextEncoding::Windows1252;
  return Utf8OfWindows1252(bytes);
}

std::string Utf8OfWindows1252(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 8);
  for (char ch : bytes) {
    const auto b = static_cast<uint8_t>(ch);
    if (b < 0x80)
      out += ch;
    else
      AppendUtf8(out, b < 0xA0 ? kWindows1252High[b - 0x80] : char32_t{b});
  }
  return out;
}

bool HasByteOrderMark(std::string_view bytes) { return bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark; }

const char* const kMarkBeforeWindows1252 =
    "UTF-8's byte-order mark before text that is not UTF-8 (Windows-1252, by its bytes)";

std::string UnreadEncoding(std::string_view bytes) {
  if (std::string start = UnreadEncodingOfStart(bytes); !start.empty()) return start;
  if (HasByteOrderMark(bytes) && !IsUtf8(bytes.substr(kByteOrderMark.size()))) return kMarkBeforeWindows1252;
  return {};
}

std::string UnreadEncodingOfStart(std::string_view bytes) {
  // The sv literals keep their zero bytes; a plain C string would end at the first one and shorten
  // the mark.
  const auto starts = [&](std::string_view mark) { return bytes.substr(0, mark.size()) == mark; };
  using namespace std::string_view_literals;
  // UTF-32's marks first: the little-endian one begins as UTF-16's does.
  if (starts("\xFF\xFE\0\0"sv)) return "UTF-32 (little-endian, with a byte-order mark)";
  if (starts("\0\0\xFE\xFF"sv)) return "UTF-32 (big-endian, with a byte-order mark)";
  if (starts("\xFF\xFE"sv)) return "UTF-16 (little-endian, with a byte-order mark)";
  if (starts("\xFE\xFF"sv)) return "UTF-16 (big-endian, with a byte-order mark)";
  // No text file of letters holds a zero byte; one beside the first letter
  // is the other half of a two-byte character.
  if (bytes.size() >= 2 && bytes[0] != '\0' && bytes[1] == '\0') return "UTF-16 (little-endian)";
  // Two leading zero bytes match neither test, so they name no encoding here.
  if (bytes.size() >= 2 && bytes[0] == '\0' && bytes[1] != '\0') return "UTF-16 (big-endian)";
  return {};
}

// On failure cp437 keeps the letters converted before the bad one; on success bad is left
// untouched.
bool Cp437OfUtf8(std::string_view utf8, std::string& cp437, std::string& bad) {
  cp437.clear();
  for (size_t at = 0; at < utf8.size();) {
    const Decoded d = DecodeAt(utf8, at);
    if (d.length == 0) {
      bad = std::string(utf8.substr(at, 1));
      return false;
    }
    // Codes below 0x20 and 0x7F leave this at -1, so tabs and line ends are refused like letters
    // the code page lacks.
    int byte = -1;
    if (d.code >= 0x20 && d.code < 0x7F)
      byte = static_cast<int>(d.code);
    else if (d.code >= 0x80)
      byte = Cp437FromUnicode(d.code);
    if (byte < 0) {
      bad = std::string(utf8.substr(at, d.length));
      return false;
    }
    cp437 += static_cast<char>(byte);
    at += d.length;
  }
  return true;
}

bool SameCp437Text(std::string_view a, std::string_view b) {
  // One byte is one letter in the code page, so texts of different lengths differ, even by a
  // trailing blank.
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Cp437Upper(static_cast<uint8_t>(a[i])) != Cp437Upper(static_cast<uint8_t>(b[i])))
      return false;
  return true;
}

}  // namespace rq

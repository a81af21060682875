#include "csv/csv.h"

#include <array>

#include "csv/text_encoding.h"
#include "platform/cp437.h"

namespace rq {

namespace {

std::string Utf8Of(char32_t c) {
  std::string s;
  if (c < 0x80) {
    s += static_cast<char>(c);
  } else if (c < 0x800) {
    s += static_cast<char>(0xC0 | (c >> 6));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    // Every glyph of the code page lies below U+10000.
    s += static_cast<char>(0xE0 | (c >> 12));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  }
  return s;
}

// The UTF-8 of every byte, made once: the attendance file turns millions of
// names into letters.
const std::array<std::string, 256>& Utf8Table() {
  static const std::array<std::string, 256> table = [] {
    std::array<std::string, 256> t;
    for (int b = 0; b < 256; ++b) t[static_cast<size_t>(b)] = Utf8Of(kCp437ToUnicode[b]);
    return t;
  }();
  return table;
}

bool NeedsQuotes(std::string_view field) {
  return field.find_first_of(",\"\r\n") != std::string_view::npos;
}

}  // namespace

std::string Utf8OfCp437(std::string_view cp437) {
  const auto& table = Utf8Table();
  std::string out;
  out.reserve(cp437.size());
  for (char c : cp437) out += table[static_cast<unsigned char>(c)];
  return out;
}

std::string CsvText(std::string_view cp437) {
  // A zero byte is a blank on screen, so it is a trailing blank here too.
  size_t end = cp437.size();
  while (end > 0 && (cp437[end - 1] == ' ' || cp437[end - 1] == '\0')) --end;
  return Utf8OfCp437(cp437.substr(0, end));
}

bool NeedsFormulaGuard(std::string_view text) {
  if (text.empty()) return false;
  switch (text[0]) {
    case '=': case '+': case '-': case '@': case '\t': case '\r': case '\'':
      return true;
    default:
      return false;
  }
}

std::string_view WithoutFormulaGuard(std::string_view field) {
  if (field.size() >= 2 && field[0] == '\'' && NeedsFormulaGuard(field.substr(1)))
    return field.substr(1);
  return field;
}

void AppendCsvField(std::string& out, std::string_view field) {
  if (NeedsFormulaGuard(field)) {
    out += NeedsQuotes(field) ? "\"'" : "'";
    if (NeedsQuotes(field)) {
      for (char c : field) {
        if (c == '"') out += '"';
        out += c;
      }
      out += '"';
    } else {
      out += field;
    }
    return;
  }
  if (!NeedsQuotes(field)) {
    out += field;
    return;
  }
  out += '"';
  for (char c : field) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

void AppendCsvRow(std::string& out, std::initializer_list<std::string_view> fields) {
  bool first = true;
  for (std::string_view f : fields) {
    if (!first) out += ',';
    first = false;
    AppendCsvField(out, f);
  }
  out += kCsvLineEnd;
}

std::string CsvFileName(std::string_view name) {
  return IsUtf8(name) ? std::string(name) : Utf8OfCp437(name);
}

std::string ShownText(std::string_view name) {
  static const char hex[] = "0123456789ABCDEF";
  auto escape = [&](std::string& out, unsigned char b) {
    out += "\\x";
    out += hex[b >> 4];
    out += hex[b & 15];
  };
  const std::string text = CsvFileName(name);
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    const auto b = static_cast<unsigned char>(text[i]);
    const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
    if (b < 0x20 || b == 0x7F) {
      escape(out, b);
    } else if (b == 0xC2 && next >= 0x80 && next < 0xA0) {
      // The C1 controls (U+0080 to U+009F), which some terminals obey.
      escape(out, b);
      escape(out, next);
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace rq

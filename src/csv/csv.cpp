/*
 * Turns code page 437 text into UTF-8 and builds CSV rows. CsvText trims and converts a value;
 * AppendCsvField converts nothing, so its caller passes text already in the output's encoding, and
 * it adds only guard and quotes. WithoutFormulaGuard takes that guard off again once the quotes
 * are gone. The glyph table is the one shared state, built on first use and only read afterwards.
 */
#include "csv/csv.h"

#include <array>

#include "csv/text_encoding.h"
#include "platform/console/cp437.h"
#include "platform/program/printable_text.h"

namespace rq {

namespace {

std::string Utf8Of(char32_t c) {
  std::string s;
  if (c < 0x80) {
    s += static_cast<char>(c);
  } else if (c < 0x800) {
    // Two bytes, the high bits first: U+00E9 gives C3 A9.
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
  // Without the cast a byte from 0x80 up could be a negative char and index far outside the table.
  for (char c : cp437) out += table[static_cast<unsigned char>(c)];
  return out;
}

std::string CsvText(std::string_view cp437) {
  // A zero byte is a blank on screen, so it is a trailing blank here too.
  size_t end = cp437.size();
  while (end > 0 && (cp437[end - 1] == ' ' || cp437[end - 1] == '\0')) --end;
  return Utf8OfCp437(cp437.substr(0, end));
}

// The apostrophe counts too, so text that begins with one gets a second and reads back unchanged.
bool NeedsFormulaGuard(std::string_view text) {
  if (text.empty()) return false;
  switch (text[0]) {
    case '=': case '+': case '-': case '@': case '\t': case '\r': case '\'':
      return true;
    default:
      return false;
  }
}

// Only an apostrophe the guard could have put there goes: "'=1" becomes "=1", while "'abc" stays
// whole.
std::string_view WithoutFormulaGuard(std::string_view field) {
  if (field.size() >= 2 && field[0] == '\'' && NeedsFormulaGuard(field.substr(1)))
    return field.substr(1);
  return field;
}

void AppendCsvField(std::string& out, std::string_view field) {
  if (NeedsFormulaGuard(field)) {
    // The guard stands inside the quotes, as part of the value: =A,B is written "'=A,B".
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

std::string ShownText(std::string_view name) { return PrintableText(CsvFileName(name)); }

}  // namespace rq

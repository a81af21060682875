/*
 * Keeps the one colour scheme the program draws with, turns its pairs into attribute bytes, and
 * converts it to and from the text of the colour file. Loading replaces the whole scheme at once,
 * after the text has been parsed. Attributes are worked out at each call, so a changed scheme
 * shows at the next drawing.
 */
#include "ui/colours.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "platform/files/file_names.h"
#include "platform/files/file_reading.h"
#include "platform/program/run_time_error.h"

namespace rq {

ColourScheme& Colours() {
  static ColourScheme s;
  return s;
}

// Foreground 15 on 0 gives 15, and 0 on 15 gives 240. A foreground above 15 carries into the
// background: 20 on 1 gives 36, the same as 4 on 2.
uint8_t AttrOf(int fg, int bg) { return static_cast<uint8_t>((fg + 16 * bg) & 0xFF); }
uint8_t StandardAttr() { return AttrOf(Colours().standardFg, Colours().standardBg); }
uint8_t HelpAttr() { return AttrOf(Colours().helpFg, Colours().helpBg); }
uint8_t ErrorAttr() { return AttrOf(Colours().errorFg, Colours().errorBg); }

ColourScheme ParseColourText(const std::string& text) {
  int16_t values[6] = {0, 0, 0, 0, 0, 0};
  size_t i = 0;
  // The text ends at its end or at the end-of-file character 26.
  size_t end = text.find('\x1a');
  if (end == std::string::npos) end = text.size();
  for (int n = 0; n < 6; ++n) {
    while (i < end && static_cast<unsigned char>(text[i]) <= ' ') ++i;
    // Numbers not reached stay 0, not the scheme's defaults; anything after the sixth is ignored.
    if (i >= end) break;
    size_t start = i;
    while (i < end && static_cast<unsigned char>(text[i]) > ' ') ++i;
    std::string run = text.substr(start, i - start);
    // A 16-bit integer with an optional sign, as the old text reader took it.
    const char* p = run.c_str();
    if (*p == '+' || *p == '-') ++p;
    bool digits = *p != '\0';
    for (const char* q = p; *q; ++q)
      if (*q < '0' || *q > '9') digits = false;
    // strtol sets errno on overflow but does not clear it, so an old ERANGE would condemn a good
    // number. 70000 may fit a long and is caught by the 16-bit limits instead.
    errno = 0;
    long v = digits ? std::strtol(run.c_str(), nullptr, 10) : 0;
    if (!digits || errno == ERANGE || v < INT16_MIN || v > INT16_MAX)
      RunTimeError(dos_error::InvalidNumber, "reading " + std::string(kColourFileName) +
                                                 ": invalid number \"" + run + "\"");
    values[n] = static_cast<int16_t>(v);
  }
  return ColourScheme{values[0], values[1], values[2], values[3], values[4], values[5]};
}

// The order must match the one ParseColourText reads, since the file carries no names.
std::string ColourFileText(const ColourScheme& s) {
  std::string out;
  for (int v : {s.standardFg, s.standardBg, s.helpFg, s.helpBg, s.errorFg, s.errorBg})
    out += std::to_string(v) + "\r\n";
  return out;
}

namespace {

// Six small numbers need a few bytes; a huge file is not read beyond this.
constexpr size_t kColourFileReadBytes = 512;

void LoadColourFile(const std::string& path) {
  if (!FileExists(path)) {
    Colours() = ColourScheme{};
    return;
  }
  std::string text;
  if (!ReadWholeFile(path, text, kColourFileReadBytes))
    RunTimeError(dos_error::AccessDenied, std::string("opening ") + kColourFileName);
  Colours() = ParseColourText(text);
}

}  // namespace

void LoadColours() { LoadColourFile(kColourFileName); }

bool LoadColoursByUsualName() {
  const std::string found = UsualSpellingOf(kColourFileName);
  if (found.empty()) return false;
  LoadColourFile(found);
  return true;
}

}  // namespace rq

#include "ui/customize_colors.h"

#include <sys/stat.h>

#include "platform/console.h"
#include "platform/file_names.h"
#include "platform/file_replace.h"
#include "platform/keys.h"
#include "platform/run_time_error.h"
#include "ui/colours.h"
#include "ui/draw.h"

namespace rq {

namespace {

// Values are computed in int so that a step from 32767 cannot overflow, and
// the remainder is kept non-negative so a negative value read from the file
// still lands on a real colour.
int16_t wrapped(int value, int modulus) {
  int r = value % modulus;
  return static_cast<int16_t>(r < 0 ? r + modulus : r);
}

void bringIntoRange(ColourScheme& s) {
  s.standardFg = wrapped(s.standardFg, 16);
  s.standardBg = wrapped(s.standardBg, 8);
  s.helpFg = wrapped(s.helpFg, 16);
  s.helpBg = wrapped(s.helpBg, 8);
  s.errorFg = wrapped(s.errorFg, 16);
  s.errorBg = wrapped(s.errorBg, 8);
}

void sampleBox(int row1, const std::string& text, uint8_t attr) {
  drawBox(10, row1, 70, row1 + 2, Frame::Double, attr);
  writeCentredIn(10, 70, row1 + 1, text, attr);
}

void drawColourScreen() {
  uint8_t standard = standardAttr();
  drawBox(2, 1, 78, 8, Frame::Double, standard);
  writeCentredIn(2, 78, 2, "Press F2 to change Standard Foreground, F3 to change Standard Background",
                 standard);
  writeCentredIn(2, 78, 3, "Press F4 to change Help Foreground,     F5 to change Help Background    ",
                 standard);
  writeCentredIn(2, 78, 4, "Press F6 to change Error Foreground,    F7 to change Error Background   ",
                 standard);
  writeCentredIn(2, 78, 6, "Press ESC to quit without changes       Press END to save changes       ",
                 standard);
  sampleBox(10, "Standard Window Colors", standard);
  sampleBox(14, "Help Window Colors", helpAttr());
  sampleBox(18, "Error Window Colors", errorAttr());
}

void step(int16_t& value) { value = static_cast<int16_t>(static_cast<int>(value) + 1); }

// The file is replaced by a rename, which would go through even where the
// old file is read-only; such a file may not be written over, as on the PC.
void refuseReadOnlyColourFile() {
  struct stat st{};
  if (::stat(resolveName(kColourFileName).c_str(), &st) != 0) return;
  if (S_ISREG(st.st_mode) && (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0) return;
  runTimeError(dos_error::AccessDenied,
               std::string("writing ") + kColourFileName + ": read-only or not a file");
}

}  // namespace

void CustomizeColors() {
  clearScreen();
  const ColourScheme kept = colours();
  for (;;) {
    drawColourScreen();
    int k = readKey();
    if (k == key::Esc) {
      colours() = kept;
      return;
    }
    ColourScheme& s = colours();
    switch (k) {
      case key::F2: step(s.standardFg); break;
      case key::F3: step(s.standardBg); break;
      case key::F4: step(s.helpFg); break;
      case key::F5: step(s.helpBg); break;
      case key::F6: step(s.errorFg); break;
      case key::F7: step(s.errorBg); break;
      default: break;
    }
    bringIntoRange(s);
    if (k == key::End) break;
  }
  refuseReadOnlyColourFile();
  int err = replaceFile(kColourFileName, colourFileText(colours()));
  if (err != 0)
    runTimeError(dosErrorOf(err), std::string("writing ") + kColourFileName);
}

}  // namespace rq

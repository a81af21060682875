#include "ui/customize_colors.h"

#include "platform/console/console.h"
#include "platform/files/file_names.h"
#include "platform/files/replacing_save.h"
#include "platform/files/file_system.h"
#include "platform/console/keys.h"
#include "platform/program/run_time_error.h"
#include "ui/colours.h"
#include "ui/draw.h"

namespace rq {

namespace {

// Values are computed in int so that a step from 32767 cannot overflow, and
// the remainder is kept non-negative so a negative value read from the file
// still lands on a real colour.
int16_t Wrapped(int value, int modulus) {
  int r = value % modulus;
  return static_cast<int16_t>(r < 0 ? r + modulus : r);
}

void BringIntoRange(ColourScheme& s) {
  s.standardFg = Wrapped(s.standardFg, 16);
  s.standardBg = Wrapped(s.standardBg, 8);
  s.helpFg = Wrapped(s.helpFg, 16);
  s.helpBg = Wrapped(s.helpBg, 8);
  s.errorFg = Wrapped(s.errorFg, 16);
  s.errorBg = Wrapped(s.errorBg, 8);
}

void SampleBox(int row1, const std::string& text, uint8_t attr) {
  DrawBox(10, row1, 70, row1 + 2, Frame::Double, attr);
  WriteCentredIn(10, 70, row1 + 1, text, attr);
}

void DrawColourScreen() {
  uint8_t standard = StandardAttr();
  DrawBox(2, 1, 78, 8, Frame::Double, standard);
  WriteCentredIn(2, 78, 2, "Press F2 to change Standard Foreground, F3 to change Standard Background",
                 standard);
  WriteCentredIn(2, 78, 3, "Press F4 to change Help Foreground,     F5 to change Help Background    ",
                 standard);
  WriteCentredIn(2, 78, 4, "Press F6 to change Error Foreground,    F7 to change Error Background   ",
                 standard);
  WriteCentredIn(2, 78, 6, "Press ESC to quit without changes       Press END to save changes       ",
                 standard);
  SampleBox(10, "Standard Window Colors", standard);
  SampleBox(14, "Help Window Colors", HelpAttr());
  SampleBox(18, "Error Window Colors", ErrorAttr());
}

void StepColour(int16_t& value) { value = static_cast<int16_t>(static_cast<int>(value) + 1); }

// The file is replaced by a rename, which would go through even where the
// old file is read-only; such a file may not be written over, as on the PC.
void RefuseReadOnlyColourFile() {
  const FileFacts f = FactsOf(ResolveName(kColourFileName));
  if (f.error != 0) return;
  if (f.ordinary && !f.readOnly) return;
  RunTimeError(dos_error::AccessDenied,
               std::string("writing ") + kColourFileName + ": read-only or not a file");
}

}  // namespace

void CustomizeColors(const ColourSaveCheck& beforeSave) {
  ClearScreen();
  const ColourScheme kept = Colours();
  for (;;) {
    DrawColourScreen();
    int k = ReadKey();
    if (k == key::Esc) {
      Colours() = kept;
      return;
    }
    ColourScheme& s = Colours();
    switch (k) {
      case key::F2: StepColour(s.standardFg); break;
      case key::F3: StepColour(s.standardBg); break;
      case key::F4: StepColour(s.helpFg); break;
      case key::F5: StepColour(s.helpBg); break;
      case key::F6: StepColour(s.errorFg); break;
      case key::F7: StepColour(s.errorBg); break;
      default: break;
    }
    BringIntoRange(s);
    if (k == key::End) break;
  }
  RefuseReadOnlyColourFile();
  if (!beforeSave(ResolveName(kColourFileName), ColourFileText(kept), ColourFileText(Colours()))) {
    // Nothing changed on disk, so nothing changes on screen either.
    Colours() = kept;
    return;
  }
  // A failed save (a full disk) keeps the old file and the colours it holds.
  if (ReplaceFile(kColourFileName, ColourFileText(Colours())) != 0) {
    Colours() = kept;
    MessageCentred(" Error writing file - nothing changed ");
  }
}

}  // namespace rq
